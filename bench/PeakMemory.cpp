/*
 * Measures the peak memory of a callback in two ways. With glibc and no address sanitizer, malloc,
 * calloc, realloc and free are replaced by wrappers that forward to glibc's own entry points and,
 * while Counting is set, add or take away each block's usable size in Held, keeping its high-water
 * mark in Peak. The other way reads VmRSS and VmHWM from /proc/self/status around the work, after
 * resetting the peak through clear_refs.
 */
#include "bench/PeakMemory.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define KELVORA_COUNT_ALLOCATIONS 1
#endif

namespace Bench {

namespace {

#ifdef KELVORA_COUNT_ALLOCATIONS
std::atomic<bool> Counting{false};
std::atomic<qint64> Held{0};
std::atomic<qint64> Peak{0};

void Gained(void* block)
{
    if (block == nullptr || !Counting.load(std::memory_order_relaxed))
        return;
    const qint64 size = qint64(malloc_usable_size(block));
    const qint64 held = Held.fetch_add(size) + size;
    // Raises Peak only while held is above it; a failed compare_exchange_weak reloads peak, so a
    // thread racing another can never lower the mark.
    qint64 peak = Peak.load();
    while (held > peak && !Peak.compare_exchange_weak(peak, held)) {
    }
}

void Lost(void* block)
{
    if (block != nullptr && Counting.load(std::memory_order_relaxed))
        Held.fetch_sub(qint64(malloc_usable_size(block)));
}
#endif

// A "Vm…: <n> kB" line of /proc/self/status in bytes, -1 when there is none.
qint64 StatusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

qint64 PeakHeapGrowth(const std::function<void()>& work)
{
#ifdef KELVORA_COUNT_ALLOCATIONS
    // Both counters are cleared before counting starts, so the figure covers only this call's
    // work.
    Held = 0;
    Peak = 0;
    Counting = true;
    work();
    Counting = false;
    return Peak;
#else
    work();
    return -1;
#endif
}

qint64 PeakResidentGrowth(const std::function<void()>& work)
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Writing 5 resets the peak resident set to the current one.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const qint64 before = StatusBytes("VmRSS");
    work();
    const qint64 peak = StatusBytes("VmHWM");
    // Without the reset VmHWM may still hold an earlier, higher peak, so no figure is given.
    if (!reset || before < 0 || peak < 0)
        return -1;
    return peak - before;
}

} // namespace Bench

#ifdef KELVORA_COUNT_ALLOCATIONS

// glibc's own entry points, which the wrappers forward to.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

extern "C" void* malloc(std::size_t size) noexcept
{
    void* block = __libc_malloc(size);
    Bench::Gained(block);
    return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    void* block = __libc_calloc(count, size);
    Bench::Gained(block);
    return block;
}

extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    // The old block's size must be read while it still exists; a failed realloc leaves it in place.
    const bool counting = Bench::Counting.load(std::memory_order_relaxed);
    const qint64 before = counting && block != nullptr ? qint64(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A zero size frees the block and may return null, so the old size still leaves Held; a null
    // from a failed realloc with a non-zero size leaves the old block counted.
    if (counting && (moved != nullptr || size == 0)) {
        Bench::Held.fetch_sub(before);
        Bench::Gained(moved);
    }
    return moved;
}

extern "C" void free(void* block) noexcept
{
    Bench::Lost(block);
    __libc_free(block);
}

#endif
