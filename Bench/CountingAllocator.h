#pragma once
// Replaces the global allocation functions with ones that count every
// allocation, so a benchmark can show that a warm frame allocates nothing.
// Include it from exactly one source file of a benchmark program: it defines
// the replacement operators.
#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<unsigned long long>& AllocationCounter()
{
    static std::atomic<unsigned long long> s_nAllocations(0);
    return s_nAllocations;
}

// Allocations made so far by the whole program.
inline unsigned long long AllocationCount()
{
    return AllocationCounter().load(std::memory_order_relaxed);
}

inline void* CountedAllocation(size_t nBytes) noexcept
{
    AllocationCounter().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(nBytes ? nBytes : 1);
}

// Out of line, so gcc does not pair the free with the replaced operator new it
// sees inlined in the same file and warn of a mismatch that is none.
__attribute__((noinline)) inline void CountedRelease(void* p) noexcept
{
    std::free(p);
}

} // namespace Bench

// Every form, so no library allocation is freed by a form that did not make it.
void* operator new(size_t nBytes)
{
    if (void* const p = Bench::CountedAllocation(nBytes))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t nBytes)
{
    return operator new(nBytes);
}
void* operator new(size_t nBytes, const std::nothrow_t&) noexcept
{
    return Bench::CountedAllocation(nBytes);
}
void* operator new[](size_t nBytes, const std::nothrow_t&) noexcept
{
    return Bench::CountedAllocation(nBytes);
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
