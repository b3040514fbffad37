#pragma once
// Counts the allocations the calling thread makes while a count lives: every
// C++ one (the test program's operator new is replaced in AllocationCount.cpp)
// and, when asked and the build has a sanitizer's allocator hooks, every C one
// too. C allocations are left out unless asked for: the GL driver makes its
// own in its texture uploads, whoever calls them.
namespace TestAlloc {

class AllocationCount
{
public:
    explicit AllocationCount(bool bCountC = false);
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    unsigned long long count() const;
    // Whether this build can see C allocations (malloc) at all.
    static bool SeesCAllocations();

private:
    unsigned long long m_nStart;
    AllocationCount* m_pPrevious;
};

} // namespace TestAlloc
