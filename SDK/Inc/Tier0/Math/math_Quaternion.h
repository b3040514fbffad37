#pragma once
// Rotation as a quaternion, w first; identity is (1, 0, 0, 0).
#include <cmath>

#include "Tier0/Math/math_Vector3.h"

namespace Math {

class Matrix3;
struct SlerpPath;

class Quaternion
{
public:
    float w, x, y, z;

    constexpr Quaternion() : w(1.0f), x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Quaternion(float fW, float fX, float fY, float fZ) : w(fW), x(fX), y(fY), z(fZ) {}
    explicit Quaternion(const Matrix3& rotation) { fromRotationMatrix(rotation); }
    Quaternion(float fAngle, const Vector3& axis) { fromAngleAxis(fAngle, axis); }
    Quaternion(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) { fromAxes(xAxis, yAxis, zAxis); }

    float* ptr() { return &w; }
    const float* ptr() const { return &w; }

    // w = cos(angle / 2), (x, y, z) = axis * sin(angle / 2); the axis is used as given.
    // Inline: billboards and particles turn by it once each a frame.
    void fromAngleAxis(float fAngle, const Vector3& axis)
    {
        const float fHalfAngle = 0.5f * fAngle;
        const float fSin = std::sin(fHalfAngle);
        w = std::cos(fHalfAngle);
        x = fSin * axis.x;
        y = fSin * axis.y;
        z = fSin * axis.z;
    }
    // Angle 0 about (1, 0, 0) for a rotation with no axis.
    void toAngleAxis(float& fAngle, Vector3& axis) const;
    void fromRotationMatrix(const Matrix3& rotation);
    // Rotation matrix of a unit quaternion.
    void toRotationMatrix(Matrix3& rotation) const;
    // From the three columns of a rotation matrix.
    void fromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
    void toAxes(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis) const;
    // Columns of the rotation matrix: where the unit axes end up.
    Vector3 xAxis() const;
    Vector3 yAxis() const;
    Vector3 zAxis() const;

    bool operator==(const Quaternion& q) const { return w == q.w && x == q.x && y == q.y && z == q.z; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }
    // Same rotation within a tolerance on the angle between them (q and -q match).
    bool equals(const Quaternion& q, float fToleranceRadians) const;

    Quaternion operator+(const Quaternion& q) const { return Quaternion(w + q.w, x + q.x, y + q.y, z + q.z); }
    Quaternion operator-(const Quaternion& q) const { return Quaternion(w - q.w, x - q.x, y - q.y, z - q.z); }
    Quaternion operator*(float f) const { return Quaternion(w * f, x * f, y * f, z * f); }
    Quaternion operator-() const { return Quaternion(-w, -x, -y, -z); }
    friend Quaternion operator*(float f, const Quaternion& q) { return q * f; }

    // Hamilton product: applies q first, then this rotation.
    Quaternion operator*(const Quaternion& q) const
    {
        return Quaternion(w * q.w - x * q.x - y * q.y - z * q.z,
                          w * q.x + x * q.w + y * q.z - z * q.y,
                          w * q.y + y * q.w + z * q.x - x * q.z,
                          w * q.z + z * q.w + x * q.y - y * q.x);
    }
    // Rotates v (for a unit quaternion).
    Vector3 operator*(const Vector3& v) const
    {
        const Vector3 u(x, y, z);
        const Vector3 a = u.crossProduct(v);
        const Vector3 b = u.crossProduct(a);
        return v + (2.0f * w) * a + 2.0f * b;
    }

    float dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    // Squared length.
    float norm() const { return w * w + x * x + y * y + z * z; }
    // Scales to unit length (no zero test) and returns this quaternion.
    Quaternion& normalise()
    {
        const float fFactor = 1.0f / std::sqrt(norm());
        *this = *this * fFactor;
        return *this;
    }
    // General inverse; the zero quaternion for a zero quaternion.
    Quaternion inverse() const
    {
        const float fNorm = norm();
        if (fNorm > 0.0f) {
            const float fInv = 1.0f / fNorm;
            return Quaternion(w * fInv, -x * fInv, -y * fInv, -z * fInv);
        }
        return ZERO;
    }
    // Inverse of a unit quaternion.
    Quaternion unitInverse() const { return Quaternion(w, -x, -y, -z); }

    // Rotation angles about the local axes, in radians.
    float getRoll() const;
    float getPitch() const;
    float getYaw() const;

    // Spherical interpolation from p (t = 0) to q (t = 1). With bShortestPath a
    // negative dot product flips q so the rotation takes the shorter way.
    static Quaternion slerp(const Quaternion& p, const Quaternion& q, float t, bool bShortestPath = false);
    // What slerp works out from its two ends alone, for a pair sampled many
    // times (keyframes): slerp(p, slerpPath(p, q, b), t) is slerp(p, q, t, b).
    static SlerpPath slerpPath(const Quaternion& p, const Quaternion& q, bool bShortestPath = false);
    static Quaternion slerp(const Quaternion& p, const SlerpPath& path, float t);
    // Normalised linear interpolation (cheaper, not constant speed).
    static Quaternion nlerp(const Quaternion& p, const Quaternion& q, float t, bool bShortestPath = false);

    static const Quaternion ZERO;
    static const Quaternion IDENTITY;
};

// Quaternion::slerpPath's answer.
struct SlerpPath
{
    Quaternion target; // q, or -q for the shorter way
    float fAngle;      // between p and the target; 0 on the linear path
    float fInvSin;     // 1 / sin(angle); 0 on the linear path
    bool bArc;         // false: the ends are nearly parallel and the path is linear
};

inline constexpr Quaternion Quaternion::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
inline constexpr Quaternion Quaternion::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

} // namespace Math
