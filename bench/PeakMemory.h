#pragma once

#include <QtGlobal>

#include <functional>

// Two ways to tell how much memory a piece of work needs at its peak beyond what the process held
// before it.
namespace Bench {

// Heap bytes, counted: every malloc, calloc, realloc and free of the process (Qt, zlib and operator
// new all end there) passes through wrappers around glibc's allocator, which add up the usable size
// of the blocks while the work runs. The usable size is what the allocator really hands out, a little
// more than was asked for. Not seen: memalign-style allocations and memory mapped by other means;
// freeing a block that existed before the work lowers the figure. Returns -1 where it cannot count:
// outside glibc and under the sanitizers, which bring their own allocator.
qint64 PeakHeapGrowth(const std::function<void()>& work);

// Resident memory, as the kernel sees it: the peak resident set (VmHWM, reset through clear_refs)
// during the work minus the resident set before it, after free heap pages went back to the system.
// Counts only pages touched, so a buffer reserved but never filled is missed, and memory the
// allocator reuses without growing the process is invisible. Returns -1 where /proc cannot tell.
qint64 PeakResidentGrowth(const std::function<void()>& work);

} // namespace Bench
