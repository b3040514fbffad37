// 3x3 and 4x4 matrices: layout, products, inverses and decomposition.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport/AssertRecorder.h"
#include "Tier0/Math/math_Matrix4.h"

using Math::Matrix3;
using Math::Matrix4;
using Math::Quaternion;
using Math::Vector3;
using Math::Vector4;

namespace {

::testing::AssertionResult Near(const Matrix4& a, const Matrix4& b, float eps)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(a.m[r][c] - b.m[r][c]) <= eps))
                return ::testing::AssertionFailure()
                       << "entry [" << r << "][" << c << "]: " << a.m[r][c] << " vs " << b.m[r][c];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps)
{
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

Quaternion AngleAxis(float angle, const Vector3& axis)
{
    Quaternion q;
    q.fromAngleAxis(angle, axis);
    return q;
}

struct Transform
{
    Vector3 position;
    Vector3 scale;
    Quaternion orientation;
};

const Transform kTransforms[] = {
    {Vector3(0, 0, 0), Vector3(1, 1, 1), Quaternion::IDENTITY},
    {Vector3(10, -4, 2.5f), Vector3(1, 1, 1), AngleAxis(0.8f, Vector3::UNIT_Z)},
    {Vector3(-3, 7, 0), Vector3(2, 0.5f, 3), AngleAxis(-2.2f, Vector3(1, 2, 2).normalisedCopy())},
    {Vector3(100, 200, -50), Vector3(0.01f, 40, 1), AngleAxis(Math::PI, Vector3::UNIT_Y)},
    {Vector3(1, 2, 3), Vector3(-1, 1, 1), AngleAxis(0.3f, Vector3::UNIT_Z)},  // mirrored in x
};

Matrix4 MakeTransform(const Transform& t)
{
    Matrix4 m;
    m.makeTransform(t.position, t.scale, t.orientation);
    return m;
}

} // namespace

TEST(MathMatrix3, ProductsTransposeAndInverse)
{
    const Matrix3 m(1, 2, 3, 0, 1, 4, 5, 6, 0);
    EXPECT_EQ(m * Vector3(1, 1, 1), Vector3(6, 5, 11)) << "row i dotted with the vector";
    EXPECT_EQ(m.transpose(), Matrix3(1, 0, 5, 2, 1, 6, 3, 4, 0));
    EXPECT_FLOAT_EQ(m.determinant(), 1.0f);

    Matrix3 inv;
    ASSERT_TRUE(m.inverse(inv));
    const Matrix3 product = m * inv;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.ptr()[i], Matrix3::IDENTITY.ptr()[i], 1e-4f);

    EXPECT_FALSE(Matrix3::ZERO.inverse(inv));
    EXPECT_EQ(inv, Matrix3::IDENTITY);
}

TEST(MathMatrix4, MakeTransformLayout)
{
    Matrix4 m;
    m.makeTransform(Vector3(5, 6, 7), Vector3(2, 3, 4), AngleAxis(Math::HALF_PI, Vector3::UNIT_Z));
    // Translation in the last column, last row 0 0 0 1.
    EXPECT_EQ(m.getTrans(), Vector3(5, 6, 7));
    EXPECT_EQ(m.m[3][0], 0.0f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_TRUE(m.isAffine());
    // Scale, then rotate, then translate: x scaled by 2, turned onto y, moved.
    EXPECT_TRUE(Near(m * Vector3(1, 0, 0), Vector3(5, 8, 7), 1e-5f));
    EXPECT_TRUE(Near(m.transformAffine(Vector3(0, 1, 0)), Vector3(2, 6, 7), 1e-5f));
    EXPECT_TRUE(Near(m.transformAffine(Vector3(0, 0, 1)), Vector3(5, 6, 11), 1e-5f));
}

TEST(MathMatrix4, InverseOfTransformsGivesIdentity)
{
    // Float precision: translations up to 200 with scales from 0.01 to 40.
    const float eps = 2e-3f;
    for (const Transform& t : kTransforms) {
        const Matrix4 m = MakeTransform(t);
        EXPECT_TRUE(Near(m.inverse() * m, Matrix4::IDENTITY, eps));
        EXPECT_TRUE(Near(m * m.inverse(), Matrix4::IDENTITY, eps));
        EXPECT_TRUE(Near(m.inverseAffine(), m.inverse(), eps));
        Matrix4 inv;
        inv.makeInverseTransform(t.position, t.scale, t.orientation);
        EXPECT_TRUE(Near(inv, m.inverse(), eps));
    }
}

TEST(MathMatrix4, GeneralInverseAndDeterminant)
{
    // Not affine (a projection-like last row).
    const Matrix4 m(2, 0, 1, 3, 1, 3, 0, -1, 0, 1, 4, 2, 0.5f, 0, 0, 1);
    EXPECT_TRUE(Near(m * m.inverse(), Matrix4::IDENTITY, 1e-5f));
    EXPECT_TRUE(Near(m.inverse().inverse(), m, 1e-4f));

    const Matrix4 scaled = Matrix4::getScale(2, 3, 4) * Matrix4::getTrans(1, 2, 3);
    EXPECT_FLOAT_EQ(scaled.determinant(), 24.0f);
    EXPECT_FLOAT_EQ(m.determinant() * m.inverse().determinant(), 1.0f);
    EXPECT_FLOAT_EQ(m.transpose().determinant(), m.determinant());

    // Singular: no check, non-finite entries.
    const Matrix4 singular = Matrix4::ZERO.inverse();
    EXPECT_FALSE(std::isfinite(singular.m[0][0]));
}

TEST(MathMatrix4, ProductsAndTransforms)
{
    const Matrix4 a = MakeTransform(kTransforms[2]);
    const Matrix4 b = MakeTransform(kTransforms[1]);
    const Vector3 p(0.5f, -1.0f, 2.0f);
    EXPECT_TRUE(Near((a * b) * p, a * (b * p), 1e-4f)) << "b applies first";
    EXPECT_TRUE(Near(a.concatenateAffine(b), a * b, 1e-4f));

    const Vector4 h = a * Vector4(p, 1.0f);
    EXPECT_TRUE(Near(h.xyz(), a.transformAffine(p), 1e-5f));
    EXPECT_EQ(h.w, 1.0f);
    EXPECT_EQ(a.transformAffine(Vector4(p, 0.0f)).w, 0.0f);

    // The run form matches point by point, also in place.
    Vector3 run[3] = {Vector3(1, 2, 3), Vector3(-4, 0, 0.5f), p};
    const Vector3 expected[3] = {a.transformAffine(run[0]), a.transformAffine(run[1]), a.transformAffine(run[2])};
    a.transformAffine(run, run, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(run[i], expected[i], 1e-5f));

    // Full transform divides by w.
    Matrix4 projective = Matrix4::IDENTITY;
    projective.m[3][3] = 2.0f;
    EXPECT_EQ(projective * Vector3(2, 4, 6), Vector3(1, 2, 3));
}

TEST(MathMatrix4, TransformAffineOfProjectiveMatrixIsReported)
{
    TestSupport::AssertRecorder asserts;
    Matrix4 projective;
    projective.m[3][2] = -1.0f;
    EXPECT_EQ(projective.transformAffine(Vector3(1, 2, 3)), Vector3(1, 2, 3)) << "upper 3x4 part all the same";
    EXPECT_TRUE(asserts.saw("isAffine()"));
}

TEST(MathMatrix4, DecompositionRecoversTheTransform)
{
    for (const Transform& t : kTransforms) {
        const Matrix4 m = MakeTransform(t);
        Vector3 position, scale;
        Quaternion orientation;
        m.decomposition(position, scale, orientation);
        EXPECT_TRUE(Near(position, t.position, 1e-4f));
        EXPECT_TRUE(Near(scale, t.scale, 1e-3f));
        Matrix4 rebuilt;
        rebuilt.makeTransform(position, scale, orientation);
        EXPECT_TRUE(Near(rebuilt, m, 1e-3f));
        EXPECT_NEAR(orientation.norm(), 1.0f, 1e-4f);
    }
    // Zero scales still give a unit rotation that rebuilds the matrix.
    const Vector3 flatScales[] = {Vector3(2, 0, 1), Vector3(0, 3, 0), Vector3(0, 0, 0), Vector3(1, 1, 0)};
    for (const Vector3& flatScale : flatScales) {
        Matrix4 flat;
        flat.makeTransform(Vector3(1, 1, 1), flatScale, AngleAxis(0.4f, Vector3::UNIT_X));
        Vector3 position, scale;
        Quaternion orientation;
        flat.decomposition(position, scale, orientation);
        EXPECT_TRUE(Near(scale, flatScale, 1e-5f));
        EXPECT_NEAR(orientation.norm(), 1.0f, 1e-5f);
        Matrix4 rebuilt;
        rebuilt.makeTransform(position, scale, orientation);
        EXPECT_TRUE(Near(rebuilt, flat, 1e-5f));
    }
}

TEST(MathMatrix4, TranslationScaleAndExtraction)
{
    Matrix4 m;
    m.makeTrans(Vector3(1, 2, 3));
    EXPECT_EQ(m, Matrix4::getTrans(1, 2, 3));
    EXPECT_FALSE(m.hasScale());
    EXPECT_TRUE(Matrix4::getScale(1, 2, 1).hasScale());
    EXPECT_TRUE(Matrix4::getScale(-1, 1, 1).hasNegativeScale());

    const Quaternion q = AngleAxis(1.0f, Vector3(0, 0.6f, 0.8f));
    const Matrix4 r(q);
    const Quaternion back = r.extractQuaternion();
    EXPECT_NEAR(std::fabs(back.dot(q)), 1.0f, 1e-5f);
    Matrix3 m3;
    r.extract3x3Matrix(m3);
    EXPECT_EQ(Matrix4(m3), r);
}
