/*
 * Gives the POSIX answers to the path questions: slash as delimiter, PATH_MAX as the limit, the
 * executable's real path read through /proc/self/exe, and a settings folder taken from the
 * environment.
 */
#include "platform/Paths.h"

#include <QFileInfo>

#include <climits>
#include <cstdlib>

namespace Platform {

QChar PathDelimiter() noexcept
{
    return u'/';
}

qsizetype MaxPathLength() noexcept
{
    return PATH_MAX;
}

QString RunningExecutablePath()
{
    // canonicalFilePath follows the /proc link to the real file and gives an empty text when it
    // cannot resolve it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

static QString EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

QString PerUserSettingsFolder()
{
    // APPDATA first, as on Windows, then the XDG rule.
    for (const char* name : {"APPDATA", "XDG_CONFIG_HOME"}) {
        const QString folder = EnvironmentValue(name);
        if (!folder.isEmpty())
            return folder;
    }
    const QString home = EnvironmentValue("HOME");
    // The last fallback is HOME plus .config; with no HOME the result is empty.
    return home.isEmpty() ? QString() : IncludeTrailingPathDelimiter(home) + QStringLiteral(".config");
}

} // namespace Platform
