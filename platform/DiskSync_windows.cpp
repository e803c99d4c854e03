/*
 * Maps the C runtime handle to its Windows handle for FlushFileBuffers, and describes a failure
 * from GetLastError.
 */
#include "platform/DiskSync.h"

#include <io.h>
#include <windows.h>

namespace Platform {

QString SyncToDiskFailure(int fileHandle)
{
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fileHandle))))
        return {};
    return qt_error_string(int(GetLastError()));
}

} // namespace Platform
