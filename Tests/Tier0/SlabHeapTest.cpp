#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "Tier0/Utils/util_SlabHeap.h"

using Utils::SlabHeap;

// Each case takes blocks of a size nothing else in the test program asks the
// heap for (scene entities are far smaller), so it sees only its own blocks.
namespace {

bool StartsOnALine(const void* block)
{
    return reinterpret_cast<uintptr_t>(block) % SlabHeap::LINE_BYTES == 0;
}

} // namespace

TEST(SlabHeap, BlockSizesAreWholeCacheLines)
{
    const struct
    {
        size_t bytes, block;
    } cases[] = {{0, 64}, {1, 64}, {64, 64}, {65, 128}, {640, 640}, {641, 704}, {4096, 4096}};
    for (const auto& c : cases)
        EXPECT_EQ(c.block, SlabHeap::BlockSize(c.bytes)) << c.bytes << " bytes";
}

// What the heap is for: blocks made one after the other are read at a steady
// stride, but where one slab ends and the next begins.
TEST(SlabHeap, BlocksMadeOneAfterTheOtherLieSideBySideOnCacheLines)
{
    const size_t BYTES = 3001;
    const size_t stride = SlabHeap::BlockSize(BYTES);
    // Blocks an earlier run of the case freed are taken first.
    std::vector<void*> kept;
    while (SlabHeap::KeptCount(BYTES) > 0)
        kept.push_back(SlabHeap::Allocate(BYTES));
    std::vector<char*> blocks;
    for (int i = 0; i < 12; ++i) {
        blocks.push_back(static_cast<char*>(SlabHeap::Allocate(BYTES)));
        memset(blocks.back(), i, BYTES); // the whole block is the caller's
    }
    int newSlabs = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(StartsOnALine(blocks[i])) << i;
        if (i > 0 && blocks[i - 1] + stride != blocks[i])
            ++newSlabs;
    }
    EXPECT_LE(newSlabs, 1) << "a slab holds many blocks of this size";
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(char(i), blocks[i][BYTES - 1]) << "block " << i << " overwritten by its neighbour";
    for (char* block : blocks)
        SlabHeap::Free(block, BYTES);
    EXPECT_EQ(blocks.size(), SlabHeap::KeptCount(BYTES));
    for (void* block : kept)
        SlabHeap::Free(block, BYTES);
}

TEST(SlabHeap, AFreedBlockIsTakenAgainLastInFirstOutAndSizesKeepApart)
{
    const size_t BYTES = 3100;       // one size class...
    const size_t OTHER_BYTES = 3200; // ...and the next
    void* const a = SlabHeap::Allocate(BYTES);
    void* const b = SlabHeap::Allocate(BYTES - 10); // rounds to the same block size
    const size_t keptBefore = SlabHeap::KeptCount(BYTES);
    SlabHeap::Free(a, BYTES);
    SlabHeap::Free(b, BYTES);
    SlabHeap::Free(nullptr, BYTES); // ignored
    EXPECT_EQ(keptBefore + 2, SlabHeap::KeptCount(BYTES));

    void* const other = SlabHeap::Allocate(OTHER_BYTES);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_EQ(b, SlabHeap::Allocate(BYTES));
    EXPECT_EQ(a, SlabHeap::Allocate(BYTES));
    EXPECT_EQ(keptBefore, SlabHeap::KeptCount(BYTES));
    for (void* p : {a, b})
        SlabHeap::Free(p, BYTES);
    SlabHeap::Free(other, OTHER_BYTES);
}

TEST(SlabHeap, BlocksLargerThanTheLargestClassComeFromTheGeneralHeap)
{
    const size_t BYTES = SlabHeap::MAX_BLOCK + 1;
    char* const a = static_cast<char*>(SlabHeap::Allocate(BYTES));
    char* const b = static_cast<char*>(SlabHeap::Allocate(BYTES));
    EXPECT_TRUE(StartsOnALine(a));
    EXPECT_TRUE(StartsOnALine(b));
    memset(a, 1, BYTES);
    memset(b, 2, BYTES);
    EXPECT_EQ(1, a[BYTES - 1]);
    SlabHeap::Free(a, BYTES);
    SlabHeap::Free(b, BYTES);
    EXPECT_EQ(0u, SlabHeap::KeptCount(BYTES));
}

TEST(SlabHeap, ThreadsAllocateAndFreeWithoutSharingABlock)
{
    const size_t BYTES = 3300;
    const int THREADS = 4;
    const int BLOCKS = 150;
    std::vector<std::vector<char*>> held(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&held, t] {
            for (int round = 0; round < 10; ++round) {
                for (int i = 0; i < BLOCKS; ++i) {
                    char* const block = static_cast<char*>(SlabHeap::Allocate(BYTES));
                    memset(block, t + 1, BYTES);
                    held[t].push_back(block);
                }
                for (char* block : held[t])
                    if (block[0] != t + 1 || block[BYTES - 1] != t + 1)
                        ADD_FAILURE() << "a block written by thread " << t << " was changed";
                if (round + 1 < 10) {
                    for (char* block : held[t])
                        SlabHeap::Free(block, BYTES);
                    held[t].clear();
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::set<char*> distinct;
    for (const auto& blocks : held)
        distinct.insert(blocks.begin(), blocks.end());
    EXPECT_EQ(size_t(THREADS * BLOCKS), distinct.size());
    for (const auto& blocks : held)
        for (char* block : blocks)
            SlabHeap::Free(block, BYTES);
}
