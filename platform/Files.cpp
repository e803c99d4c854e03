#include "platform/Files.h"

#include "platform/DiskSync.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

// File messages that concern a path name it on a line of its own.
QString WithPathSuffix(const QString& message, const QString& path)
{
    return message + QStringLiteral("\r\n[") + path + u']';
}

[[noreturn]] void FailWithPath(const QString& message, const QString& path)
{
    throw Error(WithPathSuffix(message, path));
}

QString SystemDescription(int errorCode)
{
    return QString::fromLocal8Bit(std::strerror(errorCode));
}

bool HasMisplacedColon(const QString& path)
{
    // Only the colon of a leading drive letter ("C:") is part of a path.
    const qsizetype colon =
        path.indexOf(u':', path.size() > 1 && path[1] == u':' && path[0].isLetter() ? 2 : 0);
    return colon >= 0;
}

bool HasInvalidCharacter(const QString& path)
{
    static const QString Forbidden = QStringLiteral("\"<>|*?");
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || Forbidden.contains(c))
            return true;
    }
    return false;
}

// The checks made before any file is opened, in the order the platform makes them.
void CheckPathBeforeOpening(const QString& path)
{
    if (path.size() >= MaxPathLength())
        FailWithPath(QStringLiteral("The specified path is too long"), path);
    if (HasMisplacedColon(path))
        throw Error(QStringLiteral("The path format is not supported"));
    if (path.isEmpty())
        throw Error(QStringLiteral("Path is empty"));
    if (HasInvalidCharacter(path))
        FailWithPath(QStringLiteral("Invalid characters in path"), path);
    const QString folder = FolderOfPath(path);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        FailWithPath(QStringLiteral("The specified path was not found"), path);
}

[[noreturn]] void FailCannotCreate(const QString& path, const QString& reason)
{
    FailWithPath(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason), path);
}

[[noreturn]] void FailStreamWrite(const QString& reason)
{
    throw Error(QStringLiteral("Stream write error: ") + reason);
}

// A write counts only once its data has reached the disk. A short write is retried with the rest, so
// that the failing call reports the system's reason; the reason is taken at once, as closing the file
// forgets it.
void WriteAllToDisk(QFileDevice& file, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            FailStreamWrite(file.errorString());
        done += written;
    }
    // A buffered file hands its last bytes to the system only now.
    if (!file.flush())
        FailStreamWrite(file.errorString());
    if (const QString reason = SyncToDiskFailure(file.handle()); !reason.isEmpty())
        FailStreamWrite(reason);
}

} // namespace

QByteArray ReadFileBytes(const QString& path)
{
    CheckPathBeforeOpening(path);
    if (!QFileInfo(path).isFile())
        FailWithPath(QStringLiteral("The specified file was not found"), path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FailWithPath(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), file.errorString()),
                     path);
    }
    const qint64 size = file.size();
    if (size >= (qint64(1) << 31))
        FailWithPath(QStringLiteral("The specified file is too long."), path);

    // Read into a buffer of the file's exact size: QFile::read(qint64) reserves room by its own rule
    // (a third more for a large file), which the whole request would carry. A file that shrinks
    // meanwhile ends the reading early; one that grows is read up to the size it had.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 read = file.read(bytes.data() + done, size - done);
        if (read <= 0) {
            QString message = QStringLiteral("Stream read error");
            if (file.error() != QFileDevice::NoError)
                message += QStringLiteral(": ") + file.errorString();
            throw Error(message);
        }
        done += read;
    }
    return bytes;
}

void WriteFileBytes(const QString& path, QByteArrayView bytes)
{
    CheckPathBeforeOpening(path);

    // Renaming would replace a file that may not be written, so such a target is refused up front,
    // as opening it for writing would be.
    const QFileInfo target(path);
    if (target.isDir())
        FailCannotCreate(path, SystemDescription(EISDIR));
    if (target.exists() && !target.isWritable())
        FailCannotCreate(path, SystemDescription(EACCES));

    // Unbuffered, so that a failing write reports the system's own reason.
    QSaveFile file(path);
    // A file that its user may write stays writable inside a folder that he may not: with no room for a
    // temporary file beside it, it is emptied and written in place, without the atomic replacement.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailCannotCreate(path, file.errorString());
    WriteAllToDisk(file, bytes);
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            FailCannotCreate(path, file.errorString());
        FailStreamWrite(file.errorString());
    }
}

void CreateFileBytes(const QString& path, QByteArrayView bytes)
{
    CheckPathBeforeOpening(path);

    // Written whole beside the target first, then given its name by a rename that never replaces.
    QTemporaryFile file(path);
    if (!file.open())
        FailCannotCreate(path, file.errorString());
    WriteAllToDisk(file, bytes);
    if (!file.rename(path))
        FailCannotCreate(path, QFileInfo::exists(path) ? SystemDescription(EEXIST) : file.errorString());
    // Once renamed it is the target, which outlives this object.
    file.setAutoRemove(false);
}

} // namespace Platform
