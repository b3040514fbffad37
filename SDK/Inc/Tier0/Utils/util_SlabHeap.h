#pragma once
// A heap for objects walked every frame (scene entities): blocks of one size
// are cut side by side from slabs, so objects made one after the other lie
// one after the other in memory. A frame that walks them in that order then
// reads memory at a steady stride, which the processor fetches ahead, where
// blocks of a general heap fragmented by loading lie anywhere.
//
// Blocks are rounded up to whole cache lines and start on one. A freed block
// is kept for the next one of its size, last freed first; slabs are never
// given back. Blocks larger than MAX_BLOCK come from the general heap. Any
// thread.
#include <cstddef>

namespace Utils {

class SlabHeap
{
public:
    static constexpr size_t LINE_BYTES = 64;
    static constexpr size_t MAX_BLOCK = 4096;

    // A block of at least that many bytes, starting on a cache line. Throws
    // std::bad_alloc as operator new does.
    static void* Allocate(size_t bytes);
    // Takes back a block of Allocate, given the same size; null is ignored.
    static void Free(void* block, size_t bytes) noexcept;

    // The bytes a block of that size takes.
    static constexpr size_t BlockSize(size_t bytes)
    {
        return bytes == 0 ? LINE_BYTES : (bytes + LINE_BYTES - 1) / LINE_BYTES * LINE_BYTES;
    }
    // Freed blocks of that size kept for reuse.
    static size_t KeptCount(size_t bytes);
};

} // namespace Utils
