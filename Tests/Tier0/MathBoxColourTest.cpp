// Boxes, planes, colours and point lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "TestSupport/AssertRecorder.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Plane.h"
#include "Tier0/Math/math_PointArray.h"

using Math::AABB;
using Math::ColourValue;
using Math::Plane;
using Math::Vector3;

namespace {

const float INF = std::numeric_limits<float>::infinity();

AABB Finite(float mx, float my, float mz, float Mx, float My, float Mz)
{
    return AABB(Vector3(mx, my, mz), Vector3(Mx, My, Mz));
}

} // namespace

TEST(MathAABB, SharedBoxes)
{
    EXPECT_TRUE(AABB::BOX_NULL.isNull());
    EXPECT_TRUE(AABB::BOX_INFINITE.isInfinite());
    EXPECT_EQ(AABB::BOX_NULL.getMinimum(), Vector3(-0.5f));
    EXPECT_EQ(AABB::BOX_INFINITE.getMaximum(), Vector3(0.5f));
    EXPECT_TRUE(AABB().isNull());

    AABB box = Finite(0, 0, 0, 1, 1, 1);
    box = AABB::BOX_NULL;
    EXPECT_TRUE(box.isNull());
    box = AABB::BOX_INFINITE;
    EXPECT_TRUE(box.isInfinite());
    box = Finite(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(box.isFinite());
    EXPECT_EQ(box.getMaximum(), Vector3(4, 5, 6));
}

TEST(MathAABB, MergeTable)
{
    const AABB a = Finite(0, 0, 0, 1, 1, 1);
    const AABB b = Finite(-1, 0.5f, 0.5f, 0.5f, 2, 0.75f);
    struct Case
    {
        const char* name;
        AABB target;
        AABB other;
        AABB expected;
    };
    const Case cases[] = {
        {"finite into null takes it", AABB::BOX_NULL, a, a},
        {"null into finite changes nothing", a, AABB::BOX_NULL, a},
        {"null into null stays null", AABB::BOX_NULL, AABB::BOX_NULL, AABB::BOX_NULL},
        {"anything into infinite stays infinite", AABB::BOX_INFINITE, a, AABB::BOX_INFINITE},
        {"null into infinite stays infinite", AABB::BOX_INFINITE, AABB::BOX_NULL, AABB::BOX_INFINITE},
        {"infinite into finite makes it infinite", a, AABB::BOX_INFINITE, AABB::BOX_INFINITE},
        {"infinite into null makes it infinite", AABB::BOX_NULL, AABB::BOX_INFINITE, AABB::BOX_INFINITE},
        {"two finite boxes give their union", a, b, Finite(-1, 0, 0, 1, 2, 1)},
    };
    for (const Case& c : cases) {
        AABB box = c.target;
        box.merge(c.other);
        EXPECT_EQ(box, c.expected) << c.name;
    }

    AABB points;
    points.merge(Vector3(1, 2, 3));
    points.merge(Vector3(-1, 5, 0));
    EXPECT_EQ(points, Finite(-1, 2, 0, 1, 5, 3));
}

TEST(MathAABB, SizesAndCentre)
{
    EXPECT_EQ(AABB::BOX_NULL.getSize(), Vector3::ZERO);
    EXPECT_EQ(AABB::BOX_NULL.getHalfSize(), Vector3::ZERO);
    const Vector3 infinite = AABB::BOX_INFINITE.getSize();
    EXPECT_TRUE(infinite.x == INF && infinite.y == INF && infinite.z == INF);
    EXPECT_EQ(AABB::BOX_INFINITE.getHalfSize().z, INF);

    const AABB box = Finite(-1, 0, 2, 3, 4, 4);
    EXPECT_EQ(box.getSize(), Vector3(4, 4, 2));
    EXPECT_EQ(box.getHalfSize(), Vector3(2, 2, 1));
    EXPECT_EQ(box.getCenter(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(box.volume(), 32.0f);

    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(AABB::BOX_NULL.getCenter(), Vector3::ZERO);
    EXPECT_TRUE(asserts.saw("(mExtent == EXTENT_FINITE) && \"Can't get center of a null or infinite AAB\""));
}

TEST(MathAABB, CornersOutOfOrderAreReportedAndSorted)
{
    TestSupport::AssertRecorder asserts;
    AABB box;
    box.setExtents(Vector3(1, 0, 0), Vector3(0, 1, 1));
    EXPECT_TRUE(asserts.saw("(min.x <= max.x && min.y <= max.y && min.z <= max.z)"));
    EXPECT_EQ(box, Finite(0, 0, 0, 1, 1, 1));

    asserts.clear();
    box.setExtents(0, 5, 0, 1, 1, 1);
    EXPECT_TRUE(asserts.saw("(mx <= Mx && my <= My && mz <= Mz)"));
    EXPECT_EQ(box, Finite(0, 1, 0, 1, 5, 1));
}

TEST(MathAABB, TransformAffine)
{
    AABB box = Finite(0, 0, 0, 2, 1, 1);
    Math::Matrix4 m;
    Math::Quaternion quarter;
    quarter.fromAngleAxis(Math::HALF_PI, Vector3::UNIT_Z);
    m.makeTransform(Vector3(10, 0, 0), Vector3(1, 1, 1), quarter);
    box.transformAffine(m);
    // The 2 x 1 box turned a quarter about z lies along y, then moves by 10 in x.
    EXPECT_NEAR(box.getMinimum().x, 9.0f, 1e-5f);
    EXPECT_NEAR(box.getMaximum().x, 10.0f, 1e-5f);
    EXPECT_NEAR(box.getMinimum().y, 0.0f, 1e-5f);
    EXPECT_NEAR(box.getMaximum().y, 2.0f, 1e-5f);

    AABB null;
    null.transformAffine(m);
    EXPECT_TRUE(null.isNull());

    TestSupport::AssertRecorder asserts;
    Math::Matrix4 projective;
    projective.m[3][0] = 1.0f;
    AABB other = Finite(0, 0, 0, 1, 1, 1);
    other.transformAffine(projective);
    EXPECT_TRUE(asserts.saw("m.isAffine()"));
}

TEST(MathAABB, ABoxTooLargeForFloatsTransformsToTheInfiniteBox)
{
    // Finite corners whose size overflows: a zero coefficient meets an
    // infinite half size (a damaged geometry file's bounds).
    TestSupport::AssertRecorder asserts;
    const float huge = 3.0e38f;
    AABB box = Finite(-huge, -huge, -huge, huge, huge, huge);
    Math::Matrix4 m; // identity: its zero coefficients meet the infinite half size
    box.transformAffine(m);
    EXPECT_TRUE(box.isInfinite());
    EXPECT_TRUE(asserts.empty());
}

TEST(MathAABB, IntersectAndContain)
{
    const AABB a = Finite(0, 0, 0, 2, 2, 2);
    const AABB b = Finite(1, 1, 1, 3, 3, 3);
    const AABB c = Finite(5, 5, 5, 6, 6, 6);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(c));
    EXPECT_FALSE(a.intersects(AABB::BOX_NULL));
    EXPECT_TRUE(a.intersects(AABB::BOX_INFINITE));
    EXPECT_EQ(a.intersection(b), Finite(1, 1, 1, 2, 2, 2));
    EXPECT_TRUE(a.intersection(c).isNull());
    EXPECT_TRUE(a.contains(Vector3(2, 0, 1)));
    EXPECT_FALSE(a.contains(Vector3(2.1f, 0, 1)));
    EXPECT_TRUE(a.contains(Finite(0.5f, 0.5f, 0.5f, 1, 1, 1)));
    EXPECT_FALSE(a.contains(b));
    EXPECT_EQ(a.getCorner(0), Vector3(0, 0, 0));
    EXPECT_EQ(a.getCorner(5), Vector3(2, 0, 2));
    EXPECT_EQ(a.getCorner(7), Vector3(2, 2, 2));
}

TEST(MathPlane, SideOfBoxes)
{
    EXPECT_EQ(Plane().normal, Vector3::ZERO);
    EXPECT_EQ(Plane().d, 0.0f);

    // The plane y = 1, facing +y; a second one tilted with a negative component.
    const Plane flat(Vector3::UNIT_Y, -1.0f);
    const Plane tilted(Vector3(0.6f, -0.8f, 0.0f), 0.0f);
    struct Case
    {
        const Plane* plane;
        Vector3 centre, halfSize;
        int side;
    };
    const Case cases[] = {
        {&flat, Vector3(0, 3, 0), Vector3(1, 1, 1), Plane::POSITIVE_SIDE},
        {&flat, Vector3(0, -3, 0), Vector3(1, 1, 1), Plane::NEGATIVE_SIDE},
        {&flat, Vector3(0, 1.5f, 0), Vector3(1, 1, 1), Plane::BOTH_SIDE},
        {&flat, Vector3(0, 2, 0), Vector3(5, 1, 5), Plane::BOTH_SIDE},  // touching counts as both
        {&tilted, Vector3(10, 0, 0), Vector3(1, 1, 1), Plane::POSITIVE_SIDE},
        {&tilted, Vector3(0, 10, 0), Vector3(1, 1, 1), Plane::NEGATIVE_SIDE},
        {&tilted, Vector3(0, 0, 0), Vector3(1, 1, 1), Plane::BOTH_SIDE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.plane->getSide(c.centre, c.halfSize), c.side) << c.centre.x << "," << c.centre.y;

    EXPECT_EQ(flat.getSide(AABB::BOX_NULL), Plane::NO_SIDE);
    EXPECT_EQ(flat.getSide(AABB::BOX_INFINITE), Plane::BOTH_SIDE);
    EXPECT_EQ(flat.getSide(Finite(0, 2, 0, 1, 3, 1)), Plane::POSITIVE_SIDE);
    EXPECT_EQ(flat.getSide(Vector3(0, 1, 0)), Plane::NO_SIDE);

    const Plane through(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
    EXPECT_EQ(through.normal, Vector3::UNIT_Z);
    EXPECT_FLOAT_EQ(through.getDistance(Vector3(4, 5, 6)), 6.0f);
}

TEST(MathColour, PackedForm)
{
    const u32 packed = ColourValue(1.0f, 0.5f, 0.0f, 1.0f).toPacked();
    EXPECT_EQ(packed & 0xFF, 255u);
    EXPECT_EQ((packed >> 8) & 0xFF, 127u) << "0.5 * 255 = 127.5 truncates";
    EXPECT_EQ((packed >> 16) & 0xFF, 0u);
    EXPECT_EQ(packed >> 24, 255u);

    EXPECT_EQ(ColourValue::FromPacked(0xFF0000FFu), ColourValue(1, 0, 0, 1));
    for (u32 byte = 0; byte < 256; ++byte) {
        const u32 word = byte | ((255 - byte) << 8) | (byte << 16) | (0x80u << 24);
        EXPECT_EQ(ColourValue::FromPacked(word).toPacked(), word);
    }
}

TEST(MathColour, PackingSaturatesFirst)
{
    // 1.01 must not wrap to near black, nor a negative channel to near white.
    EXPECT_EQ(ColourValue(1.01f, -0.2f, 7.0f, 1.0f).toPacked(), 0xFFFF00FFu);
    EXPECT_EQ(ColourValue(std::nanf(""), 0, 0, 1).toPacked(), 0xFF000000u);

    ColourValue c(1.5f, -1.0f, 0.25f, 2.0f);
    c.saturate();
    EXPECT_EQ(c, ColourValue(1.0f, 0.0f, 0.25f, 1.0f));
}

TEST(MathColour, EqualityAndArithmetic)
{
    EXPECT_TRUE(ColourValue(0.1f, 0.2f, 0.3f, 0.4f) == ColourValue(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(ColourValue(0.1f, 0.2f, 0.3f, 0.4f) != ColourValue(0.1f, 0.2f, 0.3f, 0.41f));
    EXPECT_EQ(ColourValue(), ColourValue::White);
    EXPECT_EQ(ColourValue(0.2f, 0.4f, 0.6f, 1.0f) / 2.0f, ColourValue(0.1f, 0.2f, 0.3f, 0.5f));

    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(ColourValue::Red / 0.0f, ColourValue::Red);
    EXPECT_TRUE(asserts.saw("fScalar != 0.0"));
}

TEST(MathPointArray, GetAndSet)
{
    Math::PointArray points;
    EXPECT_THROW(points.getPoint(0), std::out_of_range);

    points.addPoint(Vector3(1, 0, 0));
    points.addPoint(Vector3(2, 0, 0));
    EXPECT_EQ(points.getPoint(0), Vector3(1, 0, 0));
    EXPECT_EQ(points.getPoint(9), Vector3(2, 0, 0)) << "past the end gives the last point";

    points.setPoint(Vector3(5, 5, 5), 1);
    EXPECT_EQ(points.getPoint(1), Vector3(5, 5, 5));

    TestSupport::AssertRecorder asserts;
    points.setPoint(Vector3(9, 9, 9), 2);
    EXPECT_TRUE(asserts.saw("nIndex < m_Points.size()"));
    EXPECT_EQ(points.getCount(), 2u);

    Math::PointArray copy = points;
    EXPECT_EQ(copy.getPoint(1), Vector3(5, 5, 5));
}
