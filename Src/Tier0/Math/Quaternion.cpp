#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Quaternion.h"

namespace Math {

void Quaternion::toAngleAxis(float& fAngle, Vector3& axis) const
{
    const float fSqrLength = x * x + y * y + z * z;
    if (fSqrLength > 0.0f) {
        fAngle = 2.0f * safeAcos(w);
        const float fInvLength = invSqrt(fSqrLength);
        axis = Vector3(x * fInvLength, y * fInvLength, z * fInvLength);
    } else {
        fAngle = 0.0f;
        axis = Vector3::UNIT_X;
    }
}

void Quaternion::fromRotationMatrix(const Matrix3& r)
{
    const float fTrace = r.m[0][0] + r.m[1][1] + r.m[2][2];
    if (fTrace > 0.0f) {
        float fRoot = std::sqrt(fTrace + 1.0f);
        w = 0.5f * fRoot;
        fRoot = 0.5f / fRoot;
        x = (r.m[2][1] - r.m[1][2]) * fRoot;
        y = (r.m[0][2] - r.m[2][0]) * fRoot;
        z = (r.m[1][0] - r.m[0][1]) * fRoot;
        return;
    }
    // Build from the largest diagonal entry to keep the root away from zero.
    static const int s_aNext[3] = {1, 2, 0};
    int i = 0;
    if (r.m[1][1] > r.m[0][0])
        i = 1;
    if (r.m[2][2] > r.m[i][i])
        i = 2;
    const int j = s_aNext[i];
    const int k = s_aNext[j];
    float fRoot = std::sqrt(r.m[i][i] - r.m[j][j] - r.m[k][k] + 1.0f);
    float* apComponent[3] = {&x, &y, &z};
    *apComponent[i] = 0.5f * fRoot;
    fRoot = 0.5f / fRoot;
    w = (r.m[k][j] - r.m[j][k]) * fRoot;
    *apComponent[j] = (r.m[j][i] + r.m[i][j]) * fRoot;
    *apComponent[k] = (r.m[k][i] + r.m[i][k]) * fRoot;
}

void Quaternion::toRotationMatrix(Matrix3& r) const
{
    const float tx = x + x, ty = y + y, tz = z + z;
    const float twx = tx * w, twy = ty * w, twz = tz * w;
    const float txx = tx * x, txy = ty * x, txz = tz * x;
    const float tyy = ty * y, tyz = tz * y, tzz = tz * z;

    r.m[0][0] = 1.0f - (tyy + tzz);
    r.m[0][1] = txy - twz;
    r.m[0][2] = txz + twy;
    r.m[1][0] = txy + twz;
    r.m[1][1] = 1.0f - (txx + tzz);
    r.m[1][2] = tyz - twx;
    r.m[2][0] = txz - twy;
    r.m[2][1] = tyz + twx;
    r.m[2][2] = 1.0f - (txx + tyy);
}

void Quaternion::fromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    Matrix3 r;
    r.fromAxes(xAxis, yAxis, zAxis);
    fromRotationMatrix(r);
}

void Quaternion::toAxes(Vector3& xAxisOut, Vector3& yAxisOut, Vector3& zAxisOut) const
{
    Matrix3 r;
    toRotationMatrix(r);
    xAxisOut = r.getColumn(0);
    yAxisOut = r.getColumn(1);
    zAxisOut = r.getColumn(2);
}

Vector3 Quaternion::xAxis() const
{
    const float ty = y + y, tz = z + z;
    return Vector3(1.0f - (ty * y + tz * z), ty * x + tz * w, tz * x - ty * w);
}

Vector3 Quaternion::yAxis() const
{
    const float tx = x + x, ty = y + y, tz = z + z;
    return Vector3(ty * x - tz * w, 1.0f - (tx * x + tz * z), tz * y + tx * w);
}

Vector3 Quaternion::zAxis() const
{
    const float tx = x + x, ty = y + y, tz = z + z;
    return Vector3(tz * x + ty * w, tz * y - tx * w, 1.0f - (tx * x + ty * y));
}

bool Quaternion::equals(const Quaternion& q, float fToleranceRadians) const
{
    const float d = dot(q);
    const float fAngle = safeAcos(2.0f * d * d - 1.0f);
    return std::fabs(fAngle) <= fToleranceRadians;
}

float Quaternion::getRoll() const
{
    const float ty = 2.0f * y, tz = 2.0f * z;
    return std::atan2(ty * x + tz * w, 1.0f - (ty * y + tz * z));
}

float Quaternion::getPitch() const
{
    const float tx = 2.0f * x, tz = 2.0f * z;
    return std::atan2(tz * y + tx * w, 1.0f - (tx * x + tz * z));
}

float Quaternion::getYaw() const
{
    const float tx = 2.0f * x, ty = 2.0f * y, tz = 2.0f * z;
    return std::atan2(tz * x + ty * w, 1.0f - (tx * x + ty * y));
}

Quaternion Quaternion::slerp(const Quaternion& p, const Quaternion& q, float t, bool bShortestPath)
{
    return slerp(p, slerpPath(p, q, bShortestPath), t);
}

SlerpPath Quaternion::slerpPath(const Quaternion& p, const Quaternion& q, bool bShortestPath)
{
    SlerpPath path{q, 0.0f, 0.0f, false};
    float c = p.dot(q);
    if (c < 0.0f && bShortestPath) {
        c = -c;
        path.target = -q;
    }
    // Nearly parallel: the linear path is close enough and avoids dividing by
    // a vanishing sine.
    path.bArc = std::fabs(c) < 0.999f;
    if (path.bArc) {
        const float s = std::sqrt(1.0f - c * c);
        path.fAngle = std::atan2(s, c);
        path.fInvSin = 1.0f / s;
    }
    return path;
}

Quaternion Quaternion::slerp(const Quaternion& p, const SlerpPath& path, float t)
{
    if (path.bArc) {
        const float fCoeff0 = std::sin((1.0f - t) * path.fAngle) * path.fInvSin;
        const float fCoeff1 = std::sin(t * path.fAngle) * path.fInvSin;
        return fCoeff0 * p + fCoeff1 * path.target;
    }
    Quaternion result = (1.0f - t) * p + t * path.target;
    // p and -p without the shortest-path flag can cancel out; keep p rather
    // than produce a non-finite rotation.
    if (result.norm() < 1e-12f)
        return p;
    return result.normalise();
}

Quaternion Quaternion::nlerp(const Quaternion& p, const Quaternion& q, float t, bool bShortestPath)
{
    const bool bFlip = bShortestPath && p.dot(q) < 0.0f;
    Quaternion result = p + t * ((bFlip ? -q : q) - p);
    if (result.norm() < 1e-12f)
        return p;
    return result.normalise();
}

} // namespace Math
