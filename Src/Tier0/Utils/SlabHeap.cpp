#include "Tier0/Utils/util_SlabHeap.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace Utils {

namespace {

const size_t SLAB_BYTES = 256 * 1024; // small blocks: many to a slab
const size_t MIN_BLOCKS_A_SLAB = 8;  // large blocks: a few to a slab
const size_t SIZE_CLASSES = SlabHeap::MAX_BLOCK / SlabHeap::LINE_BYTES;

struct FreeBlock
{
    FreeBlock* m_pNext;
};

// The blocks of one size: freed ones kept in a list, new ones cut from the
// slab made last.
struct SizeClass
{
    FreeBlock* m_pFree = nullptr;
    size_t m_nKept = 0;
    char* m_pNext = nullptr; // the next block of the current slab
    char* m_pEnd = nullptr;  // the end of the current slab
};

struct Heap
{
    std::mutex m_Mutex;
    SizeClass m_Classes[SIZE_CLASSES];
    // Every slab, so blocks still in use at exit stay reachable (a leak
    // checker reports nothing that is not lost).
    std::vector<void*> m_Slabs;
};

// Made on first use and never destroyed: entities may be freed by static
// destructors of other files.
Heap& TheHeap()
{
    static Heap* s_pHeap = new Heap;
    return *s_pHeap;
}

SizeClass& ClassOf(Heap& heap, size_t blockSize)
{
    return heap.m_Classes[blockSize / SlabHeap::LINE_BYTES - 1];
}

} // namespace

void* SlabHeap::Allocate(size_t bytes)
{
    const size_t blockSize = BlockSize(bytes);
    if (blockSize > MAX_BLOCK)
        return ::operator new(blockSize, std::align_val_t(LINE_BYTES));
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.m_Mutex);
    SizeClass& sizeClass = ClassOf(heap, blockSize);
    if (FreeBlock* const block = sizeClass.m_pFree) {
        sizeClass.m_pFree = block->m_pNext;
        --sizeClass.m_nKept;
        return block;
    }
    if (sizeClass.m_pNext == sizeClass.m_pEnd) {
        const size_t blocks = std::max(MIN_BLOCKS_A_SLAB, SLAB_BYTES / blockSize);
        heap.m_Slabs.reserve(heap.m_Slabs.size() + 1);
        char* const slab = static_cast<char*>(::operator new(blocks * blockSize, std::align_val_t(LINE_BYTES)));
        heap.m_Slabs.push_back(slab);
        sizeClass.m_pNext = slab;
        sizeClass.m_pEnd = slab + blocks * blockSize;
    }
    void* const block = sizeClass.m_pNext;
    sizeClass.m_pNext += blockSize;
    return block;
}

void SlabHeap::Free(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    const size_t blockSize = BlockSize(bytes);
    if (blockSize > MAX_BLOCK) {
        ::operator delete(block, std::align_val_t(LINE_BYTES));
        return;
    }
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.m_Mutex);
    SizeClass& sizeClass = ClassOf(heap, blockSize);
    FreeBlock* const freed = static_cast<FreeBlock*>(block);
    freed->m_pNext = sizeClass.m_pFree;
    sizeClass.m_pFree = freed;
    ++sizeClass.m_nKept;
}

size_t SlabHeap::KeptCount(size_t bytes)
{
    const size_t blockSize = BlockSize(bytes);
    if (blockSize > MAX_BLOCK)
        return 0;
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.m_Mutex);
    return ClassOf(heap, blockSize).m_nKept;
}

} // namespace Utils
