#include "AllocationCount.h"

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
#include <sanitizer/allocator_interface.h>
#endif

namespace TestAlloc {

namespace {

thread_local AllocationCount* t_pInnermostCount = nullptr;
thread_local bool t_bCountC = false;
thread_local unsigned long long t_nAllocations = 0;

void* CountedAllocation(std::size_t nBytes, bool bThrows)
{
    if (t_pInnermostCount && !t_bCountC)
        ++t_nAllocations; // C allocations counted by the hook count this one already
    void* const p = std::malloc(nBytes ? nBytes : 1);
    if (!p && bThrows)
        throw std::bad_alloc();
    return p;
}

void* CountedAlignedAllocation(std::size_t nBytes, std::size_t nAlignment, bool bThrows)
{
    if (t_pInnermostCount && !t_bCountC)
        ++t_nAllocations;
    void* p = nullptr;
    if (posix_memalign(&p, nAlignment < sizeof(void*) ? sizeof(void*) : nAlignment, nBytes ? nBytes : 1) != 0)
        p = nullptr;
    if (!p && bThrows)
        throw std::bad_alloc();
    return p;
}

#ifdef TEST_ALLOC_SANITIZER_HOOKS
void OnMalloc(const volatile void*, std::size_t)
{
    if (t_pInnermostCount && t_bCountC)
        ++t_nAllocations;
}

void OnFree(const volatile void*) {}

const bool s_bHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
#endif

} // namespace

AllocationCount::AllocationCount(bool bCountC) : m_nStart(t_nAllocations), m_pPrevious(t_pInnermostCount)
{
    t_pInnermostCount = this;
    t_bCountC = bCountC && SeesCAllocations();
}

AllocationCount::~AllocationCount()
{
    t_pInnermostCount = m_pPrevious;
    t_bCountC = false;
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

void* operator new(std::size_t nBytes) { return TestAlloc::CountedAllocation(nBytes, true); }
void* operator new[](std::size_t nBytes) { return TestAlloc::CountedAllocation(nBytes, true); }
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept { return TestAlloc::CountedAllocation(nBytes, false); }
void* operator new[](std::size_t nBytes, const std::nothrow_t&) noexcept { return TestAlloc::CountedAllocation(nBytes, false); }
void* operator new(std::size_t nBytes, std::align_val_t a) { return TestAlloc::CountedAlignedAllocation(nBytes, std::size_t(a), true); }
void* operator new[](std::size_t nBytes, std::align_val_t a) { return TestAlloc::CountedAlignedAllocation(nBytes, std::size_t(a), true); }
void* operator new(std::size_t nBytes, std::align_val_t a, const std::nothrow_t&) noexcept { return TestAlloc::CountedAlignedAllocation(nBytes, std::size_t(a), false); }
void* operator new[](std::size_t nBytes, std::align_val_t a, const std::nothrow_t&) noexcept { return TestAlloc::CountedAlignedAllocation(nBytes, std::size_t(a), false); }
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
