#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Tier0/Utils/util_BlockRecycler.h"

// Sizes no other code of the test program recycles, so each case sees only its own blocks.
typedef Utils::BlockRecycler<40> Recycler40;
typedef Utils::BlockRecycler<48> Recycler48;
typedef Utils::BlockRecycler<2> RecyclerTiny;

TEST(BlockRecycler, AGivenBlockIsTakenAgainLastInFirstOutAndSizesKeepApart)
{
    void* const a = Recycler40::Take();
    void* const b = Recycler40::Take();
    ASSERT_NE(a, b);
    Recycler40::Give(a);
    Recycler40::Give(b);
    Recycler40::Give(nullptr); // ignored
    // Another size does not take them.
    void* const other = Recycler48::Take();
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    EXPECT_EQ(b, Recycler40::Take());
    EXPECT_EQ(a, Recycler40::Take());
    // Both taken: the next one is new.
    void* const c = Recycler40::Take();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    for (void* p : {a, b, c})
        Recycler40::Give(p);
    Recycler48::Give(other);
}

// A block smaller than a pointer still has room for the link of the kept list.
TEST(BlockRecycler, BlocksSmallerThanAPointerAreKeptToo)
{
    void* const a = RecyclerTiny::Take();
    static_cast<char*>(a)[0] = 'x';
    RecyclerTiny::Give(a);
    EXPECT_EQ(a, RecyclerTiny::Take());
    RecyclerTiny::Give(a);
}

TEST(BlockRecycler, ThreadsTakeAndGiveWithoutSharingABlock)
{
    const int THREADS = 4;
    const int BLOCKS = 200;
    std::vector<std::vector<void*>> taken(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&taken, t] {
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < BLOCKS; ++i)
                    taken[t].push_back(Recycler48::Take());
                if (round + 1 < 20) {
                    for (void* p : taken[t])
                        Recycler48::Give(p);
                    taken[t].clear();
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<void*> distinct;
    for (const std::vector<void*>& blocks : taken)
        distinct.insert(blocks.begin(), blocks.end());
    EXPECT_EQ(size_t(THREADS * BLOCKS), distinct.size());
    for (const std::vector<void*>& blocks : taken)
        for (void* p : blocks)
            Recycler48::Give(p);
}

// Stocked blocks are taken before the heap is asked, and stocking never
// lowers what is kept.
TEST(BlockRecycler, StockedBlocksAreTakenFirst)
{
    typedef Utils::BlockRecycler<56> Recycler56;
    Recycler56::Stock(3);
    EXPECT_GE(Recycler56::KeptCount(), 3u);
    const size_t kept = Recycler56::KeptCount();
    Recycler56::Stock(1);
    EXPECT_EQ(kept, Recycler56::KeptCount());
    std::vector<void*> taken;
    for (size_t i = 0; i < kept; ++i)
        taken.push_back(Recycler56::Take());
    EXPECT_EQ(0u, Recycler56::KeptCount());
    EXPECT_EQ(kept, std::set<void*>(taken.begin(), taken.end()).size());
    for (void* p : taken)
        Recycler56::Give(p);
    EXPECT_EQ(kept, Recycler56::KeptCount());
}
