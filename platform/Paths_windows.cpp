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

QString ProgramFolder()
{
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    const QString executable = QString::fromWCharArray(buffer, int(length));
    return IncludeTrailingPathDelimiter(FolderOfPath(executable));
}

QString PerUserSettingsFolder()
{
    return qEnvironmentVariable("APPDATA");
}

} // namespace Platform
