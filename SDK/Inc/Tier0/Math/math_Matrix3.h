#pragma once
// 3x3 float matrix, row-major (m[row][column]); vectors are columns: v' = M * v.
#include <cstddef>
#include <cstring>

#include "Tier0/Math/math_Vector3.h"

namespace Math {

class Matrix3
{
public:
    float m[3][3];

    // The identity.
    constexpr Matrix3() : m{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}} {}
    constexpr Matrix3(float m00, float m01, float m02,
                      float m10, float m11, float m12,
                      float m20, float m21, float m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
    explicit Matrix3(const float afEntries[9]) { std::memcpy(m, afEntries, sizeof(m)); }

    // Row access: M[row][column].
    float* operator[](size_t nRow) { return m[ENGINE_ASSERT(nRow < 3) ? nRow : 2]; }
    const float* operator[](size_t nRow) const { return m[ENGINE_ASSERT(nRow < 3) ? nRow : 2]; }
    float* ptr() { return &m[0][0]; }
    const float* ptr() const { return &m[0][0]; }

    Vector3 getColumn(size_t nCol) const;
    void setColumn(size_t nCol, const Vector3& v);
    // The matrix whose columns are the three axes.
    void fromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);

    bool operator==(const Matrix3& o) const;
    bool operator!=(const Matrix3& o) const { return !(*this == o); }

    Matrix3 operator+(const Matrix3& o) const;
    Matrix3 operator-(const Matrix3& o) const;
    Matrix3 operator*(const Matrix3& o) const;
    Matrix3 operator*(float f) const;
    // result[i] = m[i][0] * x + m[i][1] * y + m[i][2] * z.
    Vector3 operator*(const Vector3& v) const
    {
        return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                       m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
    }

    Matrix3 transpose() const;
    float determinant() const;
    // False (and the identity in inv) when the determinant is within fTolerance of 0.
    bool inverse(Matrix3& inv, float fTolerance = 1e-6f) const;
    // Rotation of fAngle radians about a unit axis.
    void fromAngleAxis(const Vector3& axis, float fAngle);

    static const Matrix3 ZERO;
    static const Matrix3 IDENTITY;
};

inline constexpr Matrix3 Matrix3::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0);
inline constexpr Matrix3 Matrix3::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

} // namespace Math
