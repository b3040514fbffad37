#include "AllocationCount.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TEST_ALLOC_SANITIZER_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TEST_ALLOC_SANITIZER_HOOKS 1
#endif
#ifdef TEST_ALLOC_SANITIZER_HOOKS
#include <dlfcn.h>
#include <execinfo.h>
#include <sanitizer/allocator_interface.h>

#include <cstring>
#endif

namespace TestAlloc {

namespace {

thread_local AllocationCount* t_pInnermostCount = nullptr;
thread_local unsigned long long t_nAllocations = 0;

#ifdef TEST_ALLOC_SANITIZER_HOOKS
thread_local bool t_bWalkingStack = false;

bool IsGLDriverLibrary(const char* path)
{
    static const char* const s_Names[] = {"/dri/", "libgallium", "libLLVM", "libGLES", "libEGL", "libglapi",
                                          "libGLdispatch", "libgbm"};
    for (const char* name : s_Names)
        if (path && std::strstr(path, name))
            return true;
    return false;
}

// The GL driver allocates in texture uploads, whoever calls them: an
// allocation with driver code on its stack is the driver's, not the caller's.
bool MadeByGLDriver()
{
    void* frames[128];
    t_bWalkingStack = true; // the unwinder may allocate the first time
    const int count = backtrace(frames, 128);
    t_bWalkingStack = false;
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) != 0 && IsGLDriverLibrary(info.dli_fname))
            return true;
    }
    return false;
}

void OnSanitizerMalloc(const volatile void*, std::size_t)
{
    if (t_pInnermostCount && !t_bWalkingStack && !MadeByGLDriver())
        ++t_nAllocations;
}

void OnSanitizerFree(const volatile void*) {}

const bool s_bHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree) != 0;
#endif

} // namespace

#ifndef TEST_ALLOC_SANITIZER_HOOKS
namespace {

constexpr std::size_t PLAIN_ALLOCATION_ALIGNMENT = alignof(std::max_align_t);

void* CountedAllocation(std::size_t nBytes, std::size_t nAlignment, bool bThrows)
{
    if (t_pInnermostCount)
        ++t_nAllocations;
    void* p = nullptr;
    if (nAlignment <= PLAIN_ALLOCATION_ALIGNMENT)
        p = std::malloc(nBytes ? nBytes : 1);
    else if (posix_memalign(&p, nAlignment, nBytes ? nBytes : 1) != 0)
        p = nullptr;
    if (!p && bThrows)
        throw std::bad_alloc();
    return p;
}

} // namespace
#endif

AllocationCount::AllocationCount() : m_nStart(t_nAllocations), m_pPrevious(t_pInnermostCount)
{
    t_pInnermostCount = this;
}

AllocationCount::~AllocationCount()
{
    t_pInnermostCount = m_pPrevious;
}

unsigned long long AllocationCount::count() const
{
    return t_nAllocations - m_nStart;
}

bool AllocationCount::SeesCAllocations()
{
#ifdef TEST_ALLOC_SANITIZER_HOOKS
    return s_bHooksInstalled;
#else
    return false;
#endif
}

} // namespace TestAlloc

#ifndef TEST_ALLOC_SANITIZER_HOOKS
// Outside a sanitizer the program's own allocation functions count.
void* operator new(std::size_t n) { return TestAlloc::CountedAllocation(n, TestAlloc::PLAIN_ALLOCATION_ALIGNMENT, true); }
void* operator new[](std::size_t n) { return TestAlloc::CountedAllocation(n, TestAlloc::PLAIN_ALLOCATION_ALIGNMENT, true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return TestAlloc::CountedAllocation(n, TestAlloc::PLAIN_ALLOCATION_ALIGNMENT, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return TestAlloc::CountedAllocation(n, TestAlloc::PLAIN_ALLOCATION_ALIGNMENT, false); }
void* operator new(std::size_t n, std::align_val_t a) { return TestAlloc::CountedAllocation(n, std::size_t(a), true); }
void* operator new[](std::size_t n, std::align_val_t a) { return TestAlloc::CountedAllocation(n, std::size_t(a), true); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return TestAlloc::CountedAllocation(n, std::size_t(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return TestAlloc::CountedAllocation(n, std::size_t(a), false);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif
