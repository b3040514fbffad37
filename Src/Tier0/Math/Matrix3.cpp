#include "Tier0/Math/math_Matrix3.h"

namespace Math {

Vector3 Matrix3::getColumn(size_t nCol) const
{
    if (!ENGINE_ASSERT(nCol < 3))
        return Vector3::ZERO;
    return Vector3(m[0][nCol], m[1][nCol], m[2][nCol]);
}

void Matrix3::setColumn(size_t nCol, const Vector3& v)
{
    if (!ENGINE_ASSERT(nCol < 3))
        return;
    m[0][nCol] = v.x;
    m[1][nCol] = v.y;
    m[2][nCol] = v.z;
}

void Matrix3::fromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    setColumn(0, xAxis);
    setColumn(1, yAxis);
    setColumn(2, zAxis);
}

bool Matrix3::operator==(const Matrix3& o) const
{
    for (int i = 0; i < 9; ++i)
        if (ptr()[i] != o.ptr()[i])
            return false;
    return true;
}

Matrix3 Matrix3::operator+(const Matrix3& o) const
{
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.ptr()[i] = ptr()[i] + o.ptr()[i];
    return r;
}

Matrix3 Matrix3::operator-(const Matrix3& o) const
{
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.ptr()[i] = ptr()[i] - o.ptr()[i];
    return r;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const
{
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row][col] = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
    return r;
}

Matrix3 Matrix3::operator*(float f) const
{
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.ptr()[i] = ptr()[i] * f;
    return r;
}

Matrix3 Matrix3::transpose() const
{
    return Matrix3(m[0][0], m[1][0], m[2][0],
                   m[0][1], m[1][1], m[2][1],
                   m[0][2], m[1][2], m[2][2]);
}

float Matrix3::determinant() const
{
    const float fCofactor00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float fCofactor10 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float fCofactor20 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    return m[0][0] * fCofactor00 + m[0][1] * fCofactor10 + m[0][2] * fCofactor20;
}

bool Matrix3::inverse(Matrix3& inv, float fTolerance) const
{
    // Transposed cofactors (the adjugate) over the determinant.
    inv.m[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    inv.m[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    inv.m[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    inv.m[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    inv.m[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    inv.m[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    inv.m[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    inv.m[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    inv.m[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];

    const float fDet = m[0][0] * inv.m[0][0] + m[0][1] * inv.m[1][0] + m[0][2] * inv.m[2][0];
    if (std::fabs(fDet) <= fTolerance) {
        inv = IDENTITY;
        return false;
    }
    inv = inv * (1.0f / fDet);
    return true;
}

void Matrix3::fromAngleAxis(const Vector3& axis, float fAngle)
{
    const float fCos = std::cos(fAngle);
    const float fSin = std::sin(fAngle);
    const float fOneMinusCos = 1.0f - fCos;
    const float fXYM = axis.x * axis.y * fOneMinusCos;
    const float fXZM = axis.x * axis.z * fOneMinusCos;
    const float fYZM = axis.y * axis.z * fOneMinusCos;
    const float fXSin = axis.x * fSin;
    const float fYSin = axis.y * fSin;
    const float fZSin = axis.z * fSin;

    m[0][0] = axis.x * axis.x * fOneMinusCos + fCos;
    m[0][1] = fXYM - fZSin;
    m[0][2] = fXZM + fYSin;
    m[1][0] = fXYM + fZSin;
    m[1][1] = axis.y * axis.y * fOneMinusCos + fCos;
    m[1][2] = fYZM - fXSin;
    m[2][0] = fXZM - fYSin;
    m[2][1] = fYZM + fXSin;
    m[2][2] = axis.z * axis.z * fOneMinusCos + fCos;
}

} // namespace Math
