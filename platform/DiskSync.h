#pragma once

#include <QString>

namespace Platform {

// Waits until what was written through the open file handle has reached the disk. Returns the
// system's reason when it did not, an empty text when it did.
QString SyncToDiskFailure(int fileHandle);

} // namespace Platform
