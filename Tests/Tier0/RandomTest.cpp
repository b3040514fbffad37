#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "Tier0/Math/util_Random.h"

namespace {

// Draws nRange-bounded values from a reference MT19937 the way the engine
// should: mask to the smallest covering power of two, reject, one output each.
u32 ReferenceDraw(std::mt19937& reference, u32 nRange, u32 nMask, int* pnOutputs)
{
    u32 value;
    do {
        value = u32(reference()) & nMask;
        ++*pnOutputs;
    } while (value > nRange);
    return value;
}

} // namespace

TEST(Random, SeededSequenceIsStandardMT19937)
{
    Utils::Random::Seed(5489);
    const u32 expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (u32 value : expected)
        EXPECT_EQ(Utils::Random::Generator().randInt(), value);

    // Across several state regenerations and other seeds, against the standard library.
    for (u32 seed : {1u, 5489u, 0xDEADBEEFu}) {
        Utils::MTRand generator(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(generator.randInt(), u32(reference())) << "seed " << seed << " output " << i;
    }
    Utils::MTRand generator(5489);
    for (int i = 1; i < 10000; ++i)
        generator.randInt();
    EXPECT_EQ(generator.randInt(), 4123659995u) << "the 10000th output";
}

TEST(Random, RangeDrawsMaskAndReject)
{
    struct Case
    {
        i32 min, max;
        u32 mask;
    };
    const Case cases[] = {
        {3, 3, 0}, {0, 1, 1}, {0, 4, 7}, {-5, 5, 15}, {10, 17, 7}, {100, 1123, 1023}, {INT_MIN, INT_MAX, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        Utils::Random::Seed(42);
        std::mt19937 reference(42);
        int nOutputs = 0;
        for (int i = 0; i < 500; ++i) {
            const i32 value = Utils::Random::RangeInt(c.min, c.max);
            const i32 expected = i32(u32(c.min) + ReferenceDraw(reference, u32(c.max) - u32(c.min), c.mask, &nOutputs));
            ASSERT_EQ(value, expected) << "[" << c.min << ", " << c.max << "] draw " << i;
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
        // Both sides consumed the same outputs: the next raw value agrees.
        EXPECT_EQ(Utils::Random::Generator().randInt(), u32(reference()));
        if (c.min == c.max || c.mask == 1) {
            EXPECT_EQ(nOutputs, 500) << "no rejection when the mask covers the range exactly";
        }
    }

    // [0, 4] rejects 5, 6 and 7: with mask 7 about 3/8 of outputs go.
    Utils::Random::Seed(7);
    std::mt19937 reference(7);
    int nOutputs = 0;
    for (int i = 0; i < 4000; ++i)
        EXPECT_EQ(Utils::Random::RangeUInt(0, 4), ReferenceDraw(reference, 4, 7, &nOutputs));
    EXPECT_GT(nOutputs, 5500);
    EXPECT_LT(nOutputs, 7300);
}

TEST(Random, RangeOfOneValueConsumesOneOutput)
{
    Utils::Random::Seed(5489);
    EXPECT_EQ(Utils::Random::RangeInt(3, 3), 3);
    EXPECT_EQ(Utils::Random::RangeUInt(9, 9), 9u);
    EXPECT_EQ(Utils::Random::Generator().randInt(), 3890346734u) << "the third output";
}

TEST(Random, UnitAndFloatRange)
{
    Utils::Random::Seed(5489);
    EXPECT_EQ(Utils::Random::Unit(), float(3499211612.0 / 4294967296.0));
    EXPECT_EQ(Utils::Random::RangeFloat(2.0f, 4.0f), 2.0f + float(2.0 * (581869302.0 / 4294967296.0)));
    EXPECT_EQ(Utils::Random::RangeFloat(1.25f, 1.25f), 1.25f);
    for (int i = 0; i < 1000; ++i) {
        const float u = Utils::Random::Unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float f = Utils::Random::RangeFloat(-3.0f, -1.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LE(f, -1.0f);
    }
}

TEST(Random, ClockSeedsDifferEvenWithinOneTick)
{
    EXPECT_NE(Utils::MTRand::hash(1000, 20), Utils::MTRand::hash(1000, 20));
    Utils::MTRand a;
    Utils::MTRand b;
    EXPECT_NE(a.randInt(), b.randInt());
}

TEST(Random, RangeFromAGeneratorOfOnesOwnLeavesTheProgramSequenceAlone)
{
    Utils::Random::Seed(42);
    Utils::MTRand own(7);
    std::mt19937 reference(7);
    int nOutputs = 0;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Utils::Random::RangeUInt(own, 10, 14), 10u + ReferenceDraw(reference, 4, 7, &nOutputs));
    EXPECT_EQ(Utils::Random::Generator().randInt(), u32(std::mt19937(42)())) << "the program's generator untouched";
}
