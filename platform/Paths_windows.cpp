/*
 * Gives the Windows answers to the path questions: backslash as delimiter, a 32767-unit limit, the
 * executable path from GetModuleFileNameW, and APPDATA as the settings folder.
 */
#include "platform/Paths.h"

#include <iterator>

#include <windows.h>

namespace Platform {

QChar PathDelimiter() noexcept
{
    return u'\\';
}

qsizetype MaxPathLength() noexcept
{
    return 32767;
}

QString RunningExecutablePath()
{
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return QString::fromWCharArray(buffer, int(length));
}

QString PerUserSettingsFolder()
{
    return qEnvironmentVariable("APPDATA");
}

} // namespace Platform
