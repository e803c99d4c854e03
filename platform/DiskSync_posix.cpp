/*
 * On POSIX systems, fdatasync carries the file's data to disk, and a failure is described from
 * errno.
 */
#include "platform/DiskSync.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Platform {

QString SyncToDiskFailure(int fileHandle)
{
    if (fdatasync(fileHandle) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace Platform
