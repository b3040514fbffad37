// Vectors, quaternions and the free helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport/AssertRecorder.h"
#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector4.h"

using Math::Matrix3;
using Math::Quaternion;
using Math::Vector2;
using Math::Vector3;

namespace {

const float EPS = 1e-5f;

::testing::AssertionResult NearRotation(const Vector3& a, const Vector3& b, float eps = EPS)
{
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

::testing::AssertionResult NearRotation(const Quaternion& a, const Quaternion& b, float eps = EPS)
{
    if (std::fabs(a.w - b.w) <= eps && std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
        std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float eps = EPS)
{
    if (NearRotation(a, b, eps) || NearRotation(a, -b, eps))
        return ::testing::AssertionSuccess();
    return NearRotation(a, b, eps);
}

Quaternion RotationAbout(float angle, const Vector3& axis)
{
    Quaternion q;
    q.fromAngleAxis(angle, axis);
    return q;
}

// Rotations that reach every branch of the matrix conversion: positive trace,
// and half turns whose largest diagonal entry is x, y or z.
const Quaternion kRotations[] = {
    Quaternion::IDENTITY,
    RotationAbout(0.7f, Vector3(0.0f, 0.0f, 1.0f)),
    RotationAbout(-1.3f, Vector3(1.0f, 2.0f, -0.5f).normalisedCopy()),
    RotationAbout(Math::PI, Vector3::UNIT_X),
    RotationAbout(Math::PI, Vector3::UNIT_Y),
    RotationAbout(Math::PI, Vector3::UNIT_Z),
    RotationAbout(3.0f, Vector3(0.2f, -0.9f, 0.3f).normalisedCopy()),
};

} // namespace

TEST(MathVector, NormaliseLeavesTinyVectorsAlone)
{
    Vector3 v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.normalise(), 5.0f);
    EXPECT_TRUE(NearRotation(v, Vector3(0.6f, 0.0f, 0.8f)));

    Vector3 tiny(1e-9f, 0.0f, 0.0f);
    tiny.normalise();
    EXPECT_EQ(tiny, Vector3(1e-9f, 0.0f, 0.0f));
    Vector2 tiny2(0.0f, 5e-9f);
    tiny2.normalise();
    EXPECT_EQ(tiny2, Vector2(0.0f, 5e-9f));
}

TEST(MathVector, ProductsAndArithmetic)
{
    EXPECT_EQ(Vector3::UNIT_X.crossProduct(Vector3::UNIT_Y), Vector3::UNIT_Z);
    EXPECT_EQ(Vector3::UNIT_Y.crossProduct(Vector3::UNIT_X), Vector3::NEGATIVE_UNIT_Z);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 3).dotProduct(Vector3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vector3(1, 2, 3) * Vector3(2, 3, 4), Vector3(2, 6, 12));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1), Vector3(1, 3, 5));
    EXPECT_FLOAT_EQ(Vector2(1, 0).crossProduct(Vector2(0, 1)), 1.0f);
    EXPECT_EQ(Math::Vector4(Vector3(1, 2, 3), 1.0f).xyz(), Vector3(1, 2, 3));

    const Vector3 perp = Vector3(0.3f, -2.0f, 1.0f).perpendicular();
    EXPECT_NEAR(perp.dotProduct(Vector3(0.3f, -2.0f, 1.0f)), 0.0f, EPS);
    EXPECT_NEAR(perp.length(), 1.0f, EPS);
}

TEST(MathVector, DivisionByZeroIsReportedAndRefused)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Vector3(1, 2, 3) / 0.0f, Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(1, 2) / 0.0f, Vector2(1, 2));
    EXPECT_EQ(asserts.count(), 2u);
    EXPECT_TRUE(asserts.saw("fScalar != 0.0"));
    EXPECT_EQ(Vector3(2, 4, 6) / 2.0f, Vector3(1, 2, 3));
    EXPECT_EQ(asserts.count(), 2u);
}

TEST(MathVector, IndexPastTheEndIsReported)
{
    TestSupport::AssertRecorder asserts;
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_EQ(v[7], 3.0f) << "clamped to the last component";
    EXPECT_TRUE(asserts.saw("i < 3"));
}

TEST(MathHelpers, SafeAcosAndInvSqrt)
{
    EXPECT_FLOAT_EQ(Math::safeAcos(-1.5f), Math::PI);
    EXPECT_FLOAT_EQ(Math::safeAcos(-1.0f), Math::PI);
    EXPECT_FLOAT_EQ(Math::safeAcos(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math::safeAcos(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math::safeAcos(0.5f), std::acos(0.5f));
    EXPECT_FLOAT_EQ(Math::invSqrt(4.0f), 0.5f);
}

TEST(MathHelpers, LineIntersect)
{
    struct Case
    {
        Vector2 a, b, c, d;
        bool hit;
        float s, t;
    };
    const Case cases[] = {
        // Crossing diagonals of the unit square meet halfway along both.
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true, 0.5f, 0.5f},
        // Meeting past the end of the first segment: parameters leave [0, 1].
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, true, 2.0f, 0.5f},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, 0, 0},   // parallel
        {{1, 1}, {1, 1}, {0, 0}, {2, 0}, false, 0, 0},   // a == b
        {{0, 0}, {2, 0}, {3, 3}, {3, 3}, false, 0, 0},   // c == d
    };
    for (const Case& c : cases) {
        float s = -99.0f, t = -99.0f;
        EXPECT_EQ(Math::lineIntersect(c.a, c.b, c.c, c.d, &s, &t), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(s, c.s);
            EXPECT_FLOAT_EQ(t, c.t);
        } else {
            EXPECT_EQ(s, -99.0f) << "nothing written on a miss";
        }
    }
    EXPECT_TRUE(Math::lineIntersect(Vector2(0, 0), Vector2(1, 1), Vector2(0, 1), Vector2(1, 0), nullptr, nullptr));
}

TEST(MathQuaternion, AngleAxisRoundTrip)
{
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::IDENTITY.toAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::UNIT_X);

    const Vector3 unit = Vector3(1, -2, 2).normalisedCopy();
    RotationAbout(1.2f, unit).toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 1.2f, EPS);
    EXPECT_TRUE(NearRotation(axis, unit));

    // The axis is used as given, not normalised.
    const Quaternion q = RotationAbout(Math::PI, Vector3(0, 2, 0));
    EXPECT_TRUE(NearRotation(q, Quaternion(std::cos(Math::HALF_PI), 0, 2, 0)));
}

TEST(MathQuaternion, MatrixConversionsAgree)
{
    for (const Quaternion& q : kRotations) {
        Matrix3 r;
        q.toRotationMatrix(r);
        EXPECT_TRUE(SameRotation(Quaternion(r), q));
        EXPECT_TRUE(NearRotation(q.xAxis(), r.getColumn(0)));
        EXPECT_TRUE(NearRotation(q.yAxis(), r.getColumn(1)));
        EXPECT_TRUE(NearRotation(q.zAxis(), r.getColumn(2)));
        Quaternion fromAxes;
        fromAxes.fromAxes(q.xAxis(), q.yAxis(), q.zAxis());
        EXPECT_TRUE(SameRotation(fromAxes, q));

        const Vector3 v(0.3f, -1.7f, 2.2f);
        EXPECT_TRUE(NearRotation(q * v, r * v)) << "rotating by the quaternion and by its matrix";
    }

    // The axis-angle matrix matches the quaternion's.
    const Vector3 axis = Vector3(1, 1, 0).normalisedCopy();
    Matrix3 a, b;
    a.fromAngleAxis(axis, 0.9f);
    RotationAbout(0.9f, axis).toRotationMatrix(b);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a.ptr()[i], b.ptr()[i], EPS);
}

TEST(MathQuaternion, ProductComposesRotations)
{
    const Quaternion a = RotationAbout(0.5f, Vector3::UNIT_Z);
    const Quaternion b = RotationAbout(-1.1f, Vector3(0, 0.6f, 0.8f));
    const Vector3 v(1.0f, 2.0f, -0.5f);
    EXPECT_TRUE(NearRotation((a * b) * v, a * (b * v))) << "b applies first";
    EXPECT_TRUE(NearRotation(RotationAbout(Math::HALF_PI, Vector3::UNIT_Z) * Vector3::UNIT_X, Vector3::UNIT_Y));

    // The product as written component by component.
    const Quaternion p(1, 2, 3, 4), q(5, 6, 7, 8);
    EXPECT_EQ(p * q, Quaternion(1 * 5 - 2 * 6 - 3 * 7 - 4 * 8, 1 * 6 + 2 * 5 + 3 * 8 - 4 * 7,
                                1 * 7 + 3 * 5 + 4 * 6 - 2 * 8, 1 * 8 + 4 * 5 + 2 * 7 - 3 * 6));
}

TEST(MathQuaternion, Inverses)
{
    const Quaternion q = kRotations[2];
    EXPECT_TRUE(NearRotation(q * q.inverse(), Quaternion::IDENTITY));
    EXPECT_TRUE(NearRotation(q.unitInverse(), q.inverse()));
    EXPECT_EQ(Quaternion::ZERO.inverse(), Quaternion::ZERO);
    // Inverse of a scaled quaternion divides by the squared length.
    EXPECT_TRUE(NearRotation(Quaternion(2, 0, 0, 0).inverse(), Quaternion(0.5f, 0, 0, 0)));

    Quaternion n(0, 3, 0, 4);
    EXPECT_EQ(&n.normalise(), &n);
    EXPECT_TRUE(NearRotation(n, Quaternion(0, 0.6f, 0, 0.8f)));
}

TEST(MathQuaternion, RotationBetweenVectors)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Vector3(2, 0, 0).getRotationTo(Vector3(5, 0, 0)), Quaternion::IDENTITY);

    // Opposite vectors without a fallback: pi about (1,0,0) x v, or (0,1,0) x v.
    EXPECT_TRUE(NearRotation(Vector3::UNIT_X.getRotationTo(Vector3::NEGATIVE_UNIT_X),
                     RotationAbout(Math::PI, Vector3(0, 0, -1))));
    EXPECT_TRUE(NearRotation(Vector3::UNIT_Y.getRotationTo(Vector3::NEGATIVE_UNIT_Y),
                     RotationAbout(Math::PI, Vector3(0, 0, 1))));
    // With a fallback axis that axis is used as given.
    EXPECT_TRUE(NearRotation(Vector3::UNIT_X.getRotationTo(Vector3::NEGATIVE_UNIT_X, Vector3::UNIT_Y),
                     RotationAbout(Math::PI, Vector3::UNIT_Y)));

    struct Pair
    {
        Vector3 from, to;
    };
    const Pair pairs[] = {
        {Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(3, 1, -2), Vector3(-1, 4, 0.5f)},
        {Vector3(0, 0, 1), Vector3(0.001f, 0, -1)},  // almost opposite
        {Vector3(1, 2, 3), Vector3(-1, -2, -3)},     // exactly opposite
        {Vector3(0, 5, 0), Vector3(0, 5, 0.01f)},    // almost equal
    };
    for (const Pair& p : pairs) {
        const Quaternion q = p.from.getRotationTo(p.to);
        EXPECT_NEAR(q.norm(), 1.0f, 1e-4f);
        EXPECT_TRUE(NearRotation(q * p.from.normalisedCopy(), p.to.normalisedCopy(), 1e-3f));
    }
    EXPECT_TRUE(asserts.empty());
}

TEST(MathQuaternion, SlerpEndsAndMiddle)
{
    const Quaternion p = RotationAbout(0.2f, Vector3::UNIT_Z);
    const Quaternion q = RotationAbout(1.4f, Vector3::UNIT_Z);
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, q, 0.0f), p));
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, q, 1.0f), q));
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, q, 0.25f), RotationAbout(0.5f, Vector3::UNIT_Z)));

    // A negative dot product: the flag takes the short way and ends on -q.
    const Quaternion far = -q;
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, far, 1.0f, true), q));
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, far, 1.0f, false), far));
    EXPECT_TRUE(NearRotation(Quaternion::slerp(p, far, 0.25f, true), RotationAbout(0.5f, Vector3::UNIT_Z)));
}

TEST(MathQuaternion, SlerpCloseToLinearTakesTheNormalisedLinearPath)
{
    // Two unit quaternions with p.q = 0.9995.
    const float c = 0.9995f;
    const Quaternion p = Quaternion::IDENTITY;
    const Quaternion q(c, std::sqrt(1.0f - c * c), 0.0f, 0.0f);
    ASSERT_NEAR(p.dot(q), c, 1e-6f);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        Quaternion linear = (1.0f - t) * p + t * q;
        linear.normalise();
        EXPECT_TRUE(NearRotation(Quaternion::slerp(p, q, t), linear, 1e-6f)) << "t = " << t;
    }
    // q and -q without the flag cancel halfway; the result stays finite.
    const Quaternion r = Quaternion::slerp(p, -p, 0.5f, false);
    EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x));
}
