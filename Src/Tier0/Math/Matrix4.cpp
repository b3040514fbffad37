#include "Tier0/Math/math_Matrix4.h"

namespace Math {

Matrix4 Matrix4::concatenateAffine(const Matrix4& o) const
{
    ENGINE_ASSERT(isAffine() && o.isAffine());
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            r.m[row][col] = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
        r.m[row][3] = m[row][0] * o.m[0][3] + m[row][1] * o.m[1][3] + m[row][2] * o.m[2][3] + m[row][3];
    }
    return r;
}

void Matrix4::transformAffine(const Vector3* in, Vector3* out, size_t nCount) const
{
    ENGINE_ASSERT(isAffine());
    const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m03 = m[0][3];
    const float m10 = m[1][0], m11 = m[1][1], m12 = m[1][2], m13 = m[1][3];
    const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m23 = m[2][3];
    for (size_t i = 0; i < nCount; ++i) {
        const float x = in[i].x, y = in[i].y, z = in[i].z;
        out[i].x = m00 * x + m01 * y + m02 * z + m03;
        out[i].y = m10 * x + m11 * y + m12 * z + m13;
        out[i].z = m20 * x + m21 * y + m22 * z + m23;
    }
}

Matrix4 Matrix4::transpose() const
{
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[row][col] = m[col][row];
    return r;
}

float Matrix4::determinant() const
{
    // Expansion along the first row, with the 2x2 minors of the lower rows.
    const float v0 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
    const float v1 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
    const float v2 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
    const float v3 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
    const float v4 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
    const float v5 = m[2][2] * m[3][3] - m[2][3] * m[3][2];

    const float c0 = v5 * m[1][1] - v4 * m[1][2] + v3 * m[1][3];
    const float c1 = v5 * m[1][0] - v2 * m[1][2] + v1 * m[1][3];
    const float c2 = v4 * m[1][0] - v2 * m[1][1] + v0 * m[1][3];
    const float c3 = v3 * m[1][0] - v1 * m[1][1] + v0 * m[1][2];
    return m[0][0] * c0 - m[0][1] * c1 + m[0][2] * c2 - m[0][3] * c3;
}

Matrix4 Matrix4::inverse() const
{
    const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m03 = m[0][3];
    const float m10 = m[1][0], m11 = m[1][1], m12 = m[1][2], m13 = m[1][3];
    const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m23 = m[2][3];
    const float m30 = m[3][0], m31 = m[3][1], m32 = m[3][2], m33 = m[3][3];

    // 2x2 minors of rows 2 and 3 give the cofactors of rows 0 and 1.
    float v0 = m20 * m31 - m21 * m30;
    float v1 = m20 * m32 - m22 * m30;
    float v2 = m20 * m33 - m23 * m30;
    float v3 = m21 * m32 - m22 * m31;
    float v4 = m21 * m33 - m23 * m31;
    float v5 = m22 * m33 - m23 * m32;

    const float t00 = +(v5 * m11 - v4 * m12 + v3 * m13);
    const float t10 = -(v5 * m10 - v2 * m12 + v1 * m13);
    const float t20 = +(v4 * m10 - v2 * m11 + v0 * m13);
    const float t30 = -(v3 * m10 - v1 * m11 + v0 * m12);

    const float fInvDet = 1.0f / (t00 * m00 + t10 * m01 + t20 * m02 + t30 * m03);

    Matrix4 r;
    r.m[0][0] = t00 * fInvDet;
    r.m[1][0] = t10 * fInvDet;
    r.m[2][0] = t20 * fInvDet;
    r.m[3][0] = t30 * fInvDet;

    r.m[0][1] = -(v5 * m01 - v4 * m02 + v3 * m03) * fInvDet;
    r.m[1][1] = +(v5 * m00 - v2 * m02 + v1 * m03) * fInvDet;
    r.m[2][1] = -(v4 * m00 - v2 * m01 + v0 * m03) * fInvDet;
    r.m[3][1] = +(v3 * m00 - v1 * m01 + v0 * m02) * fInvDet;

    // Minors of rows 1 and 3 for the third column.
    v0 = m10 * m31 - m11 * m30;
    v1 = m10 * m32 - m12 * m30;
    v2 = m10 * m33 - m13 * m30;
    v3 = m11 * m32 - m12 * m31;
    v4 = m11 * m33 - m13 * m31;
    v5 = m12 * m33 - m13 * m32;

    r.m[0][2] = +(v5 * m01 - v4 * m02 + v3 * m03) * fInvDet;
    r.m[1][2] = -(v5 * m00 - v2 * m02 + v1 * m03) * fInvDet;
    r.m[2][2] = +(v4 * m00 - v2 * m01 + v0 * m03) * fInvDet;
    r.m[3][2] = -(v3 * m00 - v1 * m01 + v0 * m02) * fInvDet;

    // Minors of rows 1 and 2 for the last column.
    v0 = m21 * m10 - m20 * m11;
    v1 = m22 * m10 - m20 * m12;
    v2 = m23 * m10 - m20 * m13;
    v3 = m22 * m11 - m21 * m12;
    v4 = m23 * m11 - m21 * m13;
    v5 = m23 * m12 - m22 * m13;

    r.m[0][3] = -(v5 * m01 - v4 * m02 + v3 * m03) * fInvDet;
    r.m[1][3] = +(v5 * m00 - v2 * m02 + v1 * m03) * fInvDet;
    r.m[2][3] = -(v4 * m00 - v2 * m01 + v0 * m03) * fInvDet;
    r.m[3][3] = +(v3 * m00 - v1 * m01 + v0 * m02) * fInvDet;
    return r;
}

Matrix4 Matrix4::inverseAffine() const
{
    ENGINE_ASSERT(isAffine());
    Matrix3 upper;
    extract3x3Matrix(upper);
    Matrix3 inv;
    // A singular 3x3 part has no inverse either way; fall back to the general one.
    if (!upper.inverse(inv, 0.0f))
        return inverse();
    Matrix4 r(inv);
    r.setTrans(-(inv * getTrans()));
    return r;
}

void Matrix4::set3x3Matrix(const Matrix3& m3)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[row][col] = m3.m[row][col];
}

void Matrix4::extract3x3Matrix(Matrix3& m3) const
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m3.m[row][col] = m[row][col];
}

Quaternion Matrix4::extractQuaternion() const
{
    Matrix3 m3;
    extract3x3Matrix(m3);
    return Quaternion(m3);
}

bool Matrix4::hasScale() const
{
    for (int col = 0; col < 3; ++col) {
        const float fSqrLength = m[0][col] * m[0][col] + m[1][col] * m[1][col] + m[2][col] * m[2][col];
        if (std::fabs(fSqrLength - 1.0f) > 1e-4f)
            return true;
    }
    return false;
}

void Matrix4::makeTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation)
{
    Matrix3 rot;
    orientation.toRotationMatrix(rot);
    for (int row = 0; row < 3; ++row) {
        m[row][0] = rot.m[row][0] * scale.x;
        m[row][1] = rot.m[row][1] * scale.y;
        m[row][2] = rot.m[row][2] * scale.z;
        m[row][3] = position[row];
    }
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}

void Matrix4::makeInverseTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation)
{
    const Quaternion invRot = orientation.inverse();
    const Vector3 invScale(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    const Vector3 invTranslate = (invRot * -position) * invScale;

    Matrix3 rot;
    invRot.toRotationMatrix(rot);
    for (int row = 0; row < 3; ++row) {
        m[row][0] = invScale[row] * rot.m[row][0];
        m[row][1] = invScale[row] * rot.m[row][1];
        m[row][2] = invScale[row] * rot.m[row][2];
        m[row][3] = invTranslate[row];
    }
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}

void Matrix4::decomposition(Vector3& position, Vector3& scale, Quaternion& orientation) const
{
    ENGINE_ASSERT(isAffine());
    Matrix3 upper;
    extract3x3Matrix(upper);

    // Gram-Schmidt: the orthonormal part is the rotation, the lengths along it
    // the scale (shear, which makeTransform never makes, is dropped).
    Vector3 column[3];
    Vector3 axis[3];
    bool abUsable[3];
    int nUsable = 0;
    for (int i = 0; i < 3; ++i) {
        column[i] = upper.getColumn(i);
        Vector3 v = column[i];
        for (int j = 0; j < i; ++j)
            if (abUsable[j])
                v -= axis[j].dotProduct(column[i]) * axis[j];
        abUsable[i] = v.normalise() > ZERO_LENGTH;
        axis[i] = v;
        nUsable += abUsable[i] ? 1 : 0;
    }

    // Columns squashed to nothing get axes that complete a right-handed frame.
    if (nUsable == 0) {
        axis[0] = Vector3::UNIT_X;
        axis[1] = Vector3::UNIT_Y;
        axis[2] = Vector3::UNIT_Z;
    } else if (nUsable == 1) {
        const int a = abUsable[0] ? 0 : (abUsable[1] ? 1 : 2);
        axis[(a + 1) % 3] = axis[a].perpendicular();
        axis[(a + 2) % 3] = axis[a].crossProduct(axis[(a + 1) % 3]);
    } else if (nUsable == 2) {
        const int i = !abUsable[0] ? 0 : (!abUsable[1] ? 1 : 2);
        axis[i] = axis[(i + 1) % 3].crossProduct(axis[(i + 2) % 3]);
    }
    for (int i = 0; i < 3; ++i)
        scale[i] = axis[i].dotProduct(column[i]);

    // A mirroring matrix keeps a proper rotation and puts the sign on x.
    if (axis[0].dotProduct(axis[1].crossProduct(axis[2])) < 0.0f) {
        axis[0] = -axis[0];
        scale.x = -scale.x;
    }
    orientation.fromAxes(axis[0], axis[1], axis[2]);
    position = getTrans();
}

} // namespace Math
