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

// Storing the identifier is a convenience: a failure only means it cannot be reused next time.
bool TryWriteIdentifier(const QString& path, const QString& identifier)
{
    try {
        Platform::WriteFileBytes(path, Platform::EncodeUtf8WithBom(identifier));
        return true;
    } catch (const Platform::Error&) {
        return false;
    }
}

} // namespace

QString GetInstallationId(const QString& ProgramFolder)
{
    const QString programCopy = Platform::IncludeTrailingPathDelimiter(ProgramFolder) + IdentifierFileName;
    if (QString stored = ReadIdentifier(programCopy); !stored.isEmpty())
        return stored;

    const QString fresh = Platform::NewGuidText();
    if (TryWriteIdentifier(programCopy, fresh))
        return fresh;

    const QString settings = Platform::PerUserSettingsFolder();
    if (settings.isEmpty())
        return fresh;
    const QString perUserFolder = Platform::IncludeTrailingPathDelimiter(settings) + PerUserFolderName;
    const QString perUserCopy = perUserFolder + Platform::PathDelimiter() + IdentifierFileName;
    if (QString stored = ReadIdentifier(perUserCopy); !stored.isEmpty())
        return stored;

    Platform::ForceDirectories(perUserFolder);
    TryWriteIdentifier(perUserCopy, fresh);
    return fresh;
}

} // namespace AstroCore
