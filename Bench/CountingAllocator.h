#pragma once
// Replaces the global allocation functions with ones that count every
// allocation, so a benchmark can show that a warm frame allocates nothing:
// every form of operator new (aligned ones too) and, outside sanitizer builds,
// malloc, calloc, realloc and the aligned C allocators. Counts are of the whole
// process, all threads, with one exception: C allocations made by the drivers'
// own code are counted apart: the GL driver's (Mesa's libraries and what they
// load, found by file name), since a software rasteriser allocates for the
// triangles it bins whoever sends them, and the audio driver's (OpenAL's),
// which allocates on its own mixing and streaming threads. An allocation asked
// for by some other library (the C++ runtime growing a string, a decompressor)
// belongs to whoever called it: the call stack is walked up to the first code
// of the program or of a driver. SetFrameThread sets the other threads' apart.
// Include it from exactly one source file of a
// benchmark program: it defines the replacement functions.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BENCH_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BENCH_SANITIZED_ALLOCATOR 1
#endif

// glibc's own entry points: the replacements forward to them. A sanitizer owns
// malloc itself, so there only operator new is replaced and counted.
#ifndef BENCH_SANITIZED_ALLOCATOR
#include <execinfo.h>
#include <link.h>

extern "C" {
void* __libc_malloc(size_t nBytes);
void* __libc_calloc(size_t nCount, size_t nBytes);
void* __libc_realloc(void* p, size_t nBytes);
void* __libc_memalign(size_t nAlignment, size_t nBytes);
}
#endif

namespace Bench {

// Constant-initialised, so allocations made before static construction count too.
inline std::atomic<unsigned long long> g_nAllocations(0);
inline std::atomic<unsigned long long> g_nDriverAllocations(0);
// Once SetFrameThread has been called: allocations of every other thread
// (libraries' own threads: SDL's device polling, the audio streamer).
inline std::atomic<unsigned long long> g_nOtherThreadAllocations(0);

namespace Detail {

#ifndef BENCH_SANITIZED_ALLOCATOR
// The executable code of the GL and audio drivers' libraries. Filled outside the
// allocators (by AllocationCount), read by them; entries are only appended.
struct CodeRange
{
    uintptr_t begin, end;
};
inline CodeRange g_DriverCode[64];
inline std::atomic<int> g_nDriverCode(0);
// The program's own code (the executable).
inline CodeRange g_ProgramCode[8];
inline std::atomic<int> g_nProgramCode(0);
inline thread_local bool t_bWalking = false; // a stack walk in progress on this thread
inline unsigned long long g_nLoadsSeen = 0; // the loader's count of loaded objects at the last look

inline bool IsDriverLibrary(const char* path)
{
    static const char* const s_Names[] = {"/dri/",      "libEGL",  "libGLES", "libGLdispatch", "libglapi",
                                          "libgallium", "libLLVM", "libgbm",  "libopenal"};
    for (const char* name : s_Names)
        if (path && std::strstr(path, name))
            return true;
    return false;
}

template <size_t N>
inline void NoteCode(CodeRange (&ranges)[N], std::atomic<int>& nCount, const dl_phdr_info& info)
{
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
            continue;
        const CodeRange range = {info.dlpi_addr + segment.p_vaddr, info.dlpi_addr + segment.p_vaddr + segment.p_memsz};
        const int count = nCount.load(std::memory_order_relaxed);
        bool known = false;
        for (int k = 0; k < count && !known; ++k)
            known = ranges[k].begin == range.begin;
        if (!known && count < int(N)) {
            ranges[count] = range;
            nCount.store(count + 1, std::memory_order_release);
        }
    }
}

inline int NoteDriverCode(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_adds == g_nLoadsSeen)
        return 1; // nothing loaded since the last look
    if (IsDriverLibrary(info->dlpi_name))
        NoteCode(g_DriverCode, g_nDriverCode, *info);
    else if (info->dlpi_name && info->dlpi_name[0] == '\0')
        NoteCode(g_ProgramCode, g_nProgramCode, *info); // the executable comes first, without a name
    return 0;
}

inline void RefreshDriverCode()
{
    unsigned long long loads = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            *static_cast<unsigned long long*>(out) = info->dlpi_adds;
            return 1;
        },
        &loads);
    if (loads == g_nLoadsSeen)
        return;
    g_nLoadsSeen = 0;
    dl_iterate_phdr(NoteDriverCode, nullptr);
    g_nLoadsSeen = loads;
    // The first stack walk loads the unwinder, which allocates: done here,
    // outside the allocators.
    void* frames[2];
    backtrace(frames, 2);
}

template <size_t N>
inline bool IsIn(const CodeRange (&ranges)[N], const std::atomic<int>& nCount, const void* address)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    const int count = nCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        if (at >= ranges[i].begin && at < ranges[i].end)
            return true;
    return false;
}

// The code an allocation belongs to: its caller when that is the program's or
// a driver's, else the first caller up the stack that is. Walked only once the
// driver is known (before, every allocation is the program's).
inline const void* Asker(const void* caller)
{
    if (g_nDriverCode.load(std::memory_order_relaxed) == 0 || IsIn(g_ProgramCode, g_nProgramCode, caller) ||
        IsIn(g_DriverCode, g_nDriverCode, caller) || t_bWalking)
        return caller;
    t_bWalking = true;
    void* frames[32];
    const int count = backtrace(frames, 32);
    t_bWalking = false;
    int i = 0;
    while (i < count && frames[i] != caller)
        ++i;
    while (i < count && !IsIn(g_ProgramCode, g_nProgramCode, frames[i]) && !IsIn(g_DriverCode, g_nDriverCode, frames[i]))
        ++i;
    return i < count ? frames[i] : caller;
}

inline bool IsDriverCode(const void* address)
{
    return IsIn(g_DriverCode, g_nDriverCode, Asker(address));
}
#endif

} // namespace Detail

// Allocations made so far by the program, the drivers' own C allocations
// apart (DriverAllocationCount).
inline unsigned long long AllocationCount()
{
#ifndef BENCH_SANITIZED_ALLOCATOR
    Detail::RefreshDriverCode();
#endif
    return g_nAllocations.load(std::memory_order_relaxed);
}

// C allocations made so far by the GL and audio drivers' own code.
inline unsigned long long DriverAllocationCount()
{
    return g_nDriverAllocations.load(std::memory_order_relaxed);
}

namespace Detail {
inline std::atomic<bool> g_bTracing(false);
inline thread_local bool t_bInTrace = false;
inline std::atomic<bool> g_bFrameThreadSet(false);
inline thread_local bool t_bFrameThread = false;
} // namespace Detail

// From now on g_nAllocations counts the calling thread's allocations only (the
// thread that runs the frame), and g_nOtherThreadAllocations the others'.
inline void SetFrameThread()
{
    Detail::t_bFrameThread = true;
    Detail::g_bFrameThreadSet.store(true, std::memory_order_release);
}

// While on, every counted allocation writes its call stack to stderr (one
// "allocation:" line, then the frames as "binary(+offset)"), to find what a
// frame allocates; addr2line turns the offsets into places. Call
// AllocationCount first: it readies the stack walk.
inline void TraceAllocations(bool bOn)
{
    Detail::g_bTracing.store(bOn, std::memory_order_relaxed);
}

// One allocation, counted by the code that asked for it (its return address).
inline void CountAllocationFrom(const void* caller) noexcept
{
#ifndef BENCH_SANITIZED_ALLOCATOR
    if (Detail::IsDriverCode(caller)) {
        g_nDriverAllocations.fetch_add(1, std::memory_order_relaxed);
        return;
    }
#endif
    (void)caller;
    if (Detail::g_bFrameThreadSet.load(std::memory_order_relaxed) && !Detail::t_bFrameThread) {
        g_nOtherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
        return;
    }
#ifndef BENCH_SANITIZED_ALLOCATOR
    if (Detail::g_bTracing.load(std::memory_order_relaxed) && !Detail::t_bInTrace) {
        Detail::t_bInTrace = true;
        void* frames[24];
        const int count = backtrace(frames, 24);
        static const char s_Heading[] = "allocation:\n";
        (void)!write(2, s_Heading, sizeof(s_Heading) - 1);
        backtrace_symbols_fd(frames, count, 2);
        Detail::t_bInTrace = false;
    }
#endif
    g_nAllocations.fetch_add(1, std::memory_order_relaxed);
}

inline void* RawAllocation(size_t nBytes) noexcept
{
#ifdef BENCH_SANITIZED_ALLOCATOR
    return std::malloc(nBytes ? nBytes : 1);
#else
    return __libc_malloc(nBytes ? nBytes : 1);
#endif
}

inline void* RawAlignedAllocation(size_t nBytes, size_t nAlignment) noexcept
{
    if (nAlignment < sizeof(void*))
        nAlignment = sizeof(void*);
#ifdef BENCH_SANITIZED_ALLOCATOR
    void* p = nullptr;
    return posix_memalign(&p, nAlignment, nBytes ? nBytes : 1) == 0 ? p : nullptr;
#else
    return __libc_memalign(nAlignment, nBytes ? nBytes : 1);
#endif
}

inline void* CountedAllocation(size_t nBytes, const void* caller) noexcept
{
    CountAllocationFrom(caller);
    return RawAllocation(nBytes);
}

inline void* CountedAlignedAllocation(size_t nBytes, std::align_val_t alignment, const void* caller) noexcept
{
    CountAllocationFrom(caller);
    return RawAlignedAllocation(nBytes, size_t(alignment));
}

// Out of line, so gcc does not pair the free with the replaced operator new it
// sees inlined in the same file and warn of a mismatch that is none.
__attribute__((noinline)) inline void CountedRelease(void* p) noexcept
{
    std::free(p);
}

} // namespace Bench

#ifndef BENCH_SANITIZED_ALLOCATOR
extern "C" {
void* malloc(size_t nBytes) noexcept
{
    Bench::CountAllocationFrom(__builtin_return_address(0));
    return __libc_malloc(nBytes);
}
void* calloc(size_t nCount, size_t nBytes) noexcept
{
    Bench::CountAllocationFrom(__builtin_return_address(0));
    return __libc_calloc(nCount, nBytes);
}
// A realloc to size 0 frees; any other size may move the block, so it counts.
void* realloc(void* p, size_t nBytes) noexcept
{
    if (nBytes != 0)
        Bench::CountAllocationFrom(__builtin_return_address(0));
    return __libc_realloc(p, nBytes);
}
void* memalign(size_t nAlignment, size_t nBytes) noexcept
{
    Bench::CountAllocationFrom(__builtin_return_address(0));
    return __libc_memalign(nAlignment, nBytes);
}
void* aligned_alloc(size_t nAlignment, size_t nBytes) noexcept
{
    Bench::CountAllocationFrom(__builtin_return_address(0));
    return __libc_memalign(nAlignment, nBytes);
}
int posix_memalign(void** p, size_t nAlignment, size_t nBytes) noexcept
{
    // The alignment must be a power of two multiple of the pointer size.
    if (nAlignment < sizeof(void*) || (nAlignment & (nAlignment - 1)) != 0)
        return 22; // EINVAL
    Bench::CountAllocationFrom(__builtin_return_address(0));
    void* const block = __libc_memalign(nAlignment, nBytes);
    if (!block && nBytes != 0)
        return 12; // ENOMEM
    *p = block;
    return 0;
}
}
#endif

// Every form, so no library allocation is freed by a form that did not make it.
void* operator new(size_t nBytes)
{
    if (void* const p = Bench::CountedAllocation(nBytes, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t nBytes)
{
    if (void* const p = Bench::CountedAllocation(nBytes, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t nBytes, const std::nothrow_t&) noexcept
{
    return Bench::CountedAllocation(nBytes, __builtin_return_address(0));
}
void* operator new[](size_t nBytes, const std::nothrow_t&) noexcept
{
    return Bench::CountedAllocation(nBytes, __builtin_return_address(0));
}
void* operator new(size_t nBytes, std::align_val_t alignment)
{
    if (void* const p = Bench::CountedAlignedAllocation(nBytes, alignment, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t nBytes, std::align_val_t alignment)
{
    if (void* const p = Bench::CountedAlignedAllocation(nBytes, alignment, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t nBytes, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Bench::CountedAlignedAllocation(nBytes, alignment, __builtin_return_address(0));
}
void* operator new[](size_t nBytes, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Bench::CountedAlignedAllocation(nBytes, alignment, __builtin_return_address(0));
}
void operator delete(void* p) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete(void* p, size_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Bench::CountedRelease(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Bench::CountedRelease(p);
}
