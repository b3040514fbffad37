#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Tier0/Utils/util_BufferedVector.h"

namespace {

struct BufferedInts
{
    int buffer[4] = {};
    Utils::BufferedVector<int> items{buffer, 4};
};

std::vector<int> BufferedItems(const Utils::BufferedVector<int>& items)
{
    return std::vector<int>(items.begin(), items.end());
}

bool OnCacheLine(const int* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % 64 == 0;
}

TEST(BufferedVector, StaysInTheBufferUpToItsCapacity)
{
    BufferedInts v;
    EXPECT_TRUE(v.items.empty());
    v.items.assign(4, 7);
    EXPECT_EQ(v.buffer, v.items.data());
    for (int i = 0; i < 4; ++i)
        v.items[size_t(i)] = i;
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), BufferedItems(v.items));
    v.items.assign(2, 9);
    EXPECT_EQ(v.buffer, v.items.data());
    EXPECT_EQ((std::vector<int>{9, 9}), BufferedItems(v.items));
}

// Growing keeps the elements a push_back already holds, even the one pushed
// from the storage that moves; assign past the capacity keeps none.
TEST(BufferedVector, GrowsIntoCacheLineBlocks)
{
    BufferedInts v;
    for (int i = 0; i < 4; ++i)
        v.items.push_back(i);
    v.items.push_back(v.items[0]);
    EXPECT_NE(v.buffer, v.items.data());
    EXPECT_TRUE(OnCacheLine(v.items.data()));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0}), BufferedItems(v.items));
    for (int i = 5; i < 40; ++i)
        v.items.push_back(i);
    ASSERT_EQ(40u, v.items.size());
    EXPECT_EQ(39, v.items[39]);
    EXPECT_EQ(3, v.items[3]);

    BufferedInts w;
    w.items.push_back(1);
    w.items.assign(100, 5);
    EXPECT_TRUE(OnCacheLine(w.items.data()));
    EXPECT_EQ(std::vector<int>(100, 5), BufferedItems(w.items));
}

// Once on the heap the storage stays, as a vector's capacity does: refilling a
// cleared or shrunk vector allocates nothing.
TEST(BufferedVector, ClearAndShrinkKeepTheStorage)
{
    BufferedInts v;
    v.items.assign(12, 1);
    const int* const block = v.items.data();
    v.items.clear();
    EXPECT_TRUE(v.items.empty());
    v.items.assign(3, 2);
    EXPECT_EQ(block, v.items.data());
    for (int i = 0; i < 9; ++i)
        v.items.push_back(i);
    EXPECT_EQ(block, v.items.data());
    EXPECT_EQ(12u, v.items.size());
}

} // namespace
