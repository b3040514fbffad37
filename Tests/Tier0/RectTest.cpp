#include <gtest/gtest.h>

#include "Tier0/Utils/util_Rect.h"

TEST(Rect, EdgeAndCornerForms)
{
    const Utils::URect<int> area(10, 20, 74, 52);
    EXPECT_EQ(area.width(), 64);
    EXPECT_EQ(area.height(), 32);
    EXPECT_EQ(area.size(), Utils::Dim<int>(64, 32));
    EXPECT_FALSE(area.isZero());
    EXPECT_TRUE(Utils::URect<int>().isZero());
    EXPECT_TRUE(area.contains(Utils::Point<int>(10, 20)));
    EXPECT_FALSE(area.contains(Utils::Point<int>(74, 20))) << "right edge is outside";

    const Utils::Rect<float> rect(Utils::Point<float>(1.0f, 2.0f), Utils::Dim<float>(3.0f, 4.0f));
    EXPECT_EQ(rect.maxX(), 4.0f);
    EXPECT_EQ(rect.maxY(), 6.0f);
    EXPECT_EQ(rect.toURect(), Utils::URect<float>(1.0f, 2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(rect.intersects(Utils::Rect<float>(3.5f, 5.5f, 1.0f, 1.0f)));
    EXPECT_FALSE(rect.intersects(Utils::Rect<float>(4.0f, 2.0f, 1.0f, 1.0f))) << "touching is not overlapping";
    EXPECT_TRUE(Utils::Dim<int>(0, 5).isEmpty());
    EXPECT_EQ(Utils::Point<int>(1, 2) + Utils::Point<int>(3, 4), Utils::Point<int>(4, 6));
}
