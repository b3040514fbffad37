// Draw-order keys that may be NaN sort without breaking std::sort's contract:
// random keys with one in ten NaN, in a table of sizes around the sort's
// insertion-step threshold, run under the sanitizers by the test command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Tier0/Math/math_SortKey.h"

namespace {

TEST(SortKeyTest, NaNKeysSortLastAndTheOthersKeepTheirOrder)
{
    std::mt19937 random(44);
    for (const u32 size : {2u, 17u, 1000u}) {
        SCOPED_TRACE(size);
        // Few distinct values, so ties are common; one key in ten (at least one) NaN.
        std::vector<float> values(size);
        const u32 nanCount = std::max(1u, size / 10);
        for (u32 i = 0; i < size; ++i)
            values[i] = i < nanCount ? std::nanf("") : float(int(random() % 64) - 32) * 0.5f;
        std::shuffle(values.begin(), values.end(), random);

        std::vector<Math::SortKey> keys;
        std::vector<std::pair<float, u32>> finite; // the same keys without the NaN ones
        std::vector<u32> nans;
        for (u32 i = 0; i < size; ++i) {
            keys.push_back(Math::SortKey{values[i], i});
            if (std::isnan(values[i]))
                nans.push_back(i);
            else
                finite.emplace_back(values[i], i);
        }
        std::sort(keys.begin(), keys.end());
        std::stable_sort(finite.begin(), finite.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        ASSERT_EQ(keys.size(), size_t(size));
        for (size_t i = 0; i < finite.size(); ++i)
            EXPECT_EQ(keys[i].m_nIndex, finite[i].second) << "place " << i;
        for (size_t i = 0; i < nans.size(); ++i)
            EXPECT_EQ(keys[finite.size() + i].m_nIndex, nans[i]) << "NaN " << i;
    }
}

TEST(SortKeyTest, TheOrderIsStrictAndTotal)
{
    const float nan = std::nanf("");
    const Math::SortKey keys[] = {{-1.0f, 3}, {0.0f, 1}, {-0.0f, 2}, {2.0f, 0}, {nan, 4}, {nan, 5}};
    // Every pair compares one way exactly, or not at all with itself.
    for (const Math::SortKey& a : keys)
        for (const Math::SortKey& b : keys) {
            const bool same = a.m_nIndex == b.m_nIndex;
            EXPECT_EQ(same, !(a < b) && !(b < a)) << a.m_nIndex << " " << b.m_nIndex;
            EXPECT_FALSE((a < b) && (b < a));
        }
    // Zero and minus zero tie and keep their places; NaN after infinity.
    EXPECT_TRUE((Math::SortKey{0.0f, 1} < Math::SortKey{-0.0f, 2}));
    EXPECT_TRUE((Math::SortKey{INFINITY, 9} < Math::SortKey{nan, 0}));
}

} // namespace
