#pragma once
// Replaces the global allocation functions with ones that count every
// allocation, so a benchmark can show that a warm frame allocates nothing:
// every form of operator new (aligned ones too) and, outside sanitizer builds,
// malloc, calloc, realloc and the aligned C allocators. Counts are of the whole
// process, all threads, with one exception: C allocations made by the GL
// driver's own code (Mesa's libraries and what they load, found by file name)
// are counted apart, since a software rasteriser allocates for the triangles
// it bins whoever sends them. Include it from exactly one source file of a
// benchmark program: it defines the replacement functions.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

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

namespace Detail {

#ifndef BENCH_SANITIZED_ALLOCATOR
// The executable code of the GL driver's libraries. Filled outside the
// allocators (by AllocationCount), read by them; entries are only appended.
struct CodeRange
{
    uintptr_t begin, end;
};
inline CodeRange g_DriverCode[64];
inline std::atomic<int> g_nDriverCode(0);
inline unsigned long long g_nLoadsSeen = 0; // the loader's count of loaded objects at the last look

inline bool IsDriverLibrary(const char* path)
{
    static const char* const s_Names[] = {"/dri/",  "libEGL",    "libGLES",   "libGLdispatch",
                                          "libglapi", "libgallium", "libLLVM", "libgbm"};
    for (const char* name : s_Names)
        if (path && std::strstr(path, name))
            return true;
    return false;
}

inline int NoteDriverCode(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_adds == g_nLoadsSeen)
        return 1; // nothing loaded since the last look
    if (!IsDriverLibrary(info->dlpi_name))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
            continue;
        const CodeRange range = {info->dlpi_addr + segment.p_vaddr,
                                 info->dlpi_addr + segment.p_vaddr + segment.p_memsz};
        const int count = g_nDriverCode.load(std::memory_order_relaxed);
        bool known = false;
        for (int k = 0; k < count && !known; ++k)
            known = g_DriverCode[k].begin == range.begin;
        if (!known && count < int(sizeof(g_DriverCode) / sizeof(g_DriverCode[0]))) {
            g_DriverCode[count] = range;
            g_nDriverCode.store(count + 1, std::memory_order_release);
        }
    }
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
}

inline bool IsDriverCode(const void* address)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    const int count = g_nDriverCode.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        if (at >= g_DriverCode[i].begin && at < g_DriverCode[i].end)
            return true;
    return false;
}
#endif

} // namespace Detail

// Allocations made so far by the program, the GL driver's own C allocations
// apart (DriverAllocationCount).
inline unsigned long long AllocationCount()
{
#ifndef BENCH_SANITIZED_ALLOCATOR
    Detail::RefreshDriverCode();
#endif
    return g_nAllocations.load(std::memory_order_relaxed);
}

// C allocations made so far by the GL driver's own code.
inline unsigned long long DriverAllocationCount()
{
    return g_nDriverAllocations.load(std::memory_order_relaxed);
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
