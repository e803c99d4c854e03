#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

QString IncludeTrailingPathDelimiter(const QString& path)
{
    return path.endsWith(PathDelimiter()) ? path : path + PathDelimiter();
}

QString FolderOfPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(PathDelimiter()), path.lastIndexOf(u':'));
    return path.left(cut + 1);
}

QString FullPath(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QString ProgramFolder()
{
    // A package upgrade may replace or remove the executable while the window is open; the identifier
    // and the override files stay where the program was started from.
    static const QString folder = IncludeTrailingPathDelimiter(FolderOfPath(RunningExecutablePath()));
    return folder;
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool ForceDirectories(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

} // namespace Platform
