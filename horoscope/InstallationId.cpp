#include "horoscope/InstallationId.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

namespace AstroCore {

namespace {

const QString IdentifierFileName = QStringLiteral("ostrel.id");
const QString PerUserFolderName = QStringLiteral("Kelvora");

// The trimmed identifier of an existing file, or an empty text for a missing or blank one.
QString ReadIdentifier(const QString& path)
{
    if (!Platform::FileExists(path))
        return {};
    const QByteArray bytes = Platform::ReadFileBytes(path);
    return Platform::Trimmed(Platform::DecodeUtf8Strict(bytes, Platform::ByteOrderMark::Skip));
}

// Storing is a convenience: a failure only means the identifier cannot be reused next time.
bool TryWrite(void (*write)(const QString&, QByteArrayView), const QString& path, const QString& identifier)
{
    try {
        write(path, Platform::EncodeUtf8WithBom(identifier));
        return true;
    } catch (const Platform::Error&) {
        return false;
    }
}

// Stores a new identifier and gives the one that the file holds afterwards; empty when the file could
// not be written.
QString StoreIdentifier(const QString& path, const QString& fresh)
{
    // Several instances may make their first request at the same moment: the file is made exclusively,
    // so that they all use the identifier of the one that made it first.
    if (TryWrite(Platform::CreateFileBytes, path, fresh))
        return fresh;
    if (QString stored = ReadIdentifier(path); !stored.isEmpty())
        return stored;
    // A blank file, left by hand, is replaced.
    if (Platform::FileExists(path) && TryWrite(Platform::WriteFileBytes, path, fresh))
        return fresh;
    return {};
}

} // namespace

QString GetInstallationId(const QString& ProgramFolder)
{
    const QString programCopy = Platform::IncludeTrailingPathDelimiter(ProgramFolder) + IdentifierFileName;
    if (QString stored = ReadIdentifier(programCopy); !stored.isEmpty())
        return stored;

    const QString fresh = Platform::NewGuidText();
    if (QString stored = StoreIdentifier(programCopy, fresh); !stored.isEmpty())
        return stored;

    const QString settings = Platform::PerUserSettingsFolder();
    if (settings.isEmpty())
        return fresh;
    const QString perUserFolder = Platform::IncludeTrailingPathDelimiter(settings) + PerUserFolderName;
    const QString perUserCopy = perUserFolder + Platform::PathDelimiter() + IdentifierFileName;
    if (QString stored = ReadIdentifier(perUserCopy); !stored.isEmpty())
        return stored;

    Platform::ForceDirectories(perUserFolder);
    const QString stored = StoreIdentifier(perUserCopy, fresh);
    return stored.isEmpty() ? fresh : stored;
}

} // namespace AstroCore
