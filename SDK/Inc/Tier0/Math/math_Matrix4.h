#pragma once
// 4x4 float matrix, row-major (m[row][column]). Vectors are columns: a point p
// maps to M * p, so the translation is the last column (m[0][3], m[1][3],
// m[2][3]); an affine matrix has the last row 0, 0, 0, 1.
#include <cstddef>
#include <cstring>

#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector4.h"

namespace Math {

class Matrix4
{
public:
    float m[4][4];

    // The identity.
    constexpr Matrix4()
        : m{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}
    {
    }
    constexpr Matrix4(float m00, float m01, float m02, float m03,
                      float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23,
                      float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }
    explicit Matrix4(const float afEntries[16]) { std::memcpy(m, afEntries, sizeof(m)); }
    // The rotation (or any 3x3 part) with no translation.
    explicit Matrix4(const Matrix3& m3) : Matrix4() { set3x3Matrix(m3); }
    explicit Matrix4(const Quaternion& rotation) : Matrix4() { Matrix3 r; rotation.toRotationMatrix(r); set3x3Matrix(r); }

    // Row access: M[row][column].
    float* operator[](size_t nRow) { return m[ENGINE_ASSERT(nRow < 4) ? nRow : 3]; }
    const float* operator[](size_t nRow) const { return m[ENGINE_ASSERT(nRow < 4) ? nRow : 3]; }
    float* ptr() { return &m[0][0]; }
    const float* ptr() const { return &m[0][0]; }

    bool operator==(const Matrix4& o) const
    {
        for (int i = 0; i < 16; ++i)
            if (ptr()[i] != o.ptr()[i])
                return false;
        return true;
    }
    bool operator!=(const Matrix4& o) const { return !(*this == o); }

    // this * o: o applies first.
    Matrix4 concatenate(const Matrix4& o) const
    {
        Matrix4 r;
        for (int row = 0; row < 4; ++row) {
            const float a0 = m[row][0], a1 = m[row][1], a2 = m[row][2], a3 = m[row][3];
            r.m[row][0] = a0 * o.m[0][0] + a1 * o.m[1][0] + a2 * o.m[2][0] + a3 * o.m[3][0];
            r.m[row][1] = a0 * o.m[0][1] + a1 * o.m[1][1] + a2 * o.m[2][1] + a3 * o.m[3][1];
            r.m[row][2] = a0 * o.m[0][2] + a1 * o.m[1][2] + a2 * o.m[2][2] + a3 * o.m[3][2];
            r.m[row][3] = a0 * o.m[0][3] + a1 * o.m[1][3] + a2 * o.m[2][3] + a3 * o.m[3][3];
        }
        return r;
    }
    Matrix4 operator*(const Matrix4& o) const { return concatenate(o); }
    Matrix4 operator*(float f) const
    {
        Matrix4 r;
        for (int i = 0; i < 16; ++i)
            r.ptr()[i] = ptr()[i] * f;
        return r;
    }
    Matrix4 operator+(const Matrix4& o) const
    {
        Matrix4 r;
        for (int i = 0; i < 16; ++i)
            r.ptr()[i] = ptr()[i] + o.ptr()[i];
        return r;
    }
    Matrix4 operator-(const Matrix4& o) const
    {
        Matrix4 r;
        for (int i = 0; i < 16; ++i)
            r.ptr()[i] = ptr()[i] - o.ptr()[i];
        return r;
    }

    // Full projective transform of the point (x, y, z, 1), divided by the
    // resulting w.
    Vector3 operator*(const Vector3& v) const
    {
        const float fInvW = 1.0f / (m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3]);
        return Vector3((m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3]) * fInvW,
                       (m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3]) * fInvW,
                       (m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]) * fInvW);
    }
    Vector4 operator*(const Vector4& v) const
    {
        return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                       m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w);
    }

    // Last row exactly 0, 0, 0, 1. Bitwise ands, not &&: one branch for the
    // whole test, so the check in a hot loop is hoisted and the loop vectorises.
    bool isAffine() const
    {
        return (m[3][0] == 0.0f) & (m[3][1] == 0.0f) & (m[3][2] == 0.0f) & (m[3][3] == 1.0f);
    }
    // The upper 3x4 part applied to (x, y, z, 1); asserts the matrix is affine.
    Vector3 transformAffine(const Vector3& v) const
    {
        ENGINE_ASSERT(isAffine());
        return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]);
    }
    Vector4 transformAffine(const Vector4& v) const
    {
        ENGINE_ASSERT(isAffine());
        return Vector4(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w, v.w);
    }
    // transformAffine over a run of points, checked once (out may equal in).
    void transformAffine(const Vector3* in, Vector3* out, size_t nCount) const;
    // Product of two affine matrices, skipping the constant last row.
    Matrix4 concatenateAffine(const Matrix4& o) const;

    Matrix4 transpose() const;
    float determinant() const;
    // General inverse by the adjugate. A singular matrix gives non-finite entries.
    Matrix4 inverse() const;
    // Inverse of an affine matrix (cheaper); asserts the matrix is affine.
    Matrix4 inverseAffine() const;

    void setTrans(const Vector3& v) { m[0][3] = v.x; m[1][3] = v.y; m[2][3] = v.z; }
    Vector3 getTrans() const { return Vector3(m[0][3], m[1][3], m[2][3]); }
    // Pure translation.
    void makeTrans(const Vector3& v) { *this = IDENTITY; setTrans(v); }
    // Sets the diagonal of the 3x3 part.
    void setScale(const Vector3& v) { m[0][0] = v.x; m[1][1] = v.y; m[2][2] = v.z; }
    void set3x3Matrix(const Matrix3& m3);
    void extract3x3Matrix(Matrix3& m3) const;
    // Rotation of the 3x3 part, which must hold no scale.
    Quaternion extractQuaternion() const;
    bool hasScale() const;
    bool hasNegativeScale() const { return determinant() < 0.0f; }

    // Scale, then rotate, then translate.
    void makeTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation);
    // The inverse of makeTransform with the same values.
    void makeInverseTransform(const Vector3& position, const Vector3& scale, const Quaternion& orientation);
    // Splits an affine matrix without shear into the makeTransform values. A
    // matrix that mirrors gets a negative x scale.
    void decomposition(Vector3& position, Vector3& scale, Quaternion& orientation) const;

    static Matrix4 getTrans(float x, float y, float z) { Matrix4 r; r.setTrans(Vector3(x, y, z)); return r; }
    static Matrix4 getScale(float x, float y, float z) { Matrix4 r; r.setScale(Vector3(x, y, z)); return r; }

    static const Matrix4 ZERO;
    static const Matrix4 IDENTITY;
};

inline constexpr Matrix4 Matrix4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
inline constexpr Matrix4 Matrix4::IDENTITY(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

} // namespace Math
