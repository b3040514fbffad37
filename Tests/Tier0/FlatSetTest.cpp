#include <gtest/gtest.h>

#include <vector>

#include "Tier0/Utils/util_FlatSet.h"

namespace {

std::vector<int> Items(const Utils::FlatSet<int>& set)
{
    return std::vector<int>(set.begin(), set.end());
}

TEST(FlatSet, KeepsUniqueValuesInAscendingOrder)
{
    Utils::FlatSet<int> set;
    EXPECT_TRUE(set.insert(5).second);
    EXPECT_TRUE(set.insert(1).second);
    EXPECT_TRUE(set.insert(3).second);
    const auto again = set.insert(3);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(3, *again.first);
    EXPECT_EQ((std::vector<int>{1, 3, 5}), Items(set));
    EXPECT_EQ(1u, set.count(5));
    EXPECT_EQ(0u, set.count(4));
    EXPECT_EQ(set.end(), set.find(0));
    EXPECT_EQ(Utils::FlatSet<int>({5, 3, 1, 3}), set);
}

TEST(FlatSet, ErasesByValueAndPosition)
{
    Utils::FlatSet<int> set{4, 2, 8, 6};
    EXPECT_EQ(1u, set.erase(4));
    EXPECT_EQ(0u, set.erase(4));
    const auto next = set.erase(set.begin());
    EXPECT_EQ(6, *next);
    EXPECT_EQ((std::vector<int>{6, 8}), Items(set));
}

// The per-frame contact walks clear and refill the set: once warm, no allocation.
TEST(FlatSet, ClearKeepsTheStorage)
{
    Utils::FlatSet<int> set{1, 2, 3, 4};
    const int* const storage = &*set.begin();
    set.clear();
    EXPECT_TRUE(set.empty());
    const std::vector<int> refill{9, 7, 8};
    set.insert(refill.begin(), refill.end());
    EXPECT_EQ((std::vector<int>{7, 8, 9}), Items(set));
    EXPECT_EQ(storage, &*set.begin());
}

} // namespace
