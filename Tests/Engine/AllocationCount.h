#pragma once
// Counts the allocations the calling thread makes while a count lives. Under a
// sanitizer every allocation but the GL driver's (made with driver code on the
// stack, as in a texture upload), through its allocator's hooks (the
// sanitizer's own operator new stays, with its checks); otherwise every C++
// one, through the test program's replaced operator new (AllocationCount.cpp),
// while C ones (malloc, as FreeType allocates) go unseen.
namespace TestAlloc {

class AllocationCount
{
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    unsigned long long count() const;
    // Whether C allocations are counted in this build.
    static bool SeesCAllocations();

private:
    unsigned long long m_nStart;
    AllocationCount* m_pPrevious;
};

} // namespace TestAlloc
