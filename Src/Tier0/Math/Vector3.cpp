#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Math {

Vector3 Vector3::perpendicular() const
{
    Vector3 perp = crossProduct(UNIT_X);
    if (perp.isZeroLength())
        perp = crossProduct(UNIT_Y);
    perp.normalise();
    return perp;
}

Quaternion Vector3::getRotationTo(const Vector3& dest, const Vector3& fallbackAxis) const
{
    Vector3 a(*this);
    Vector3 b(dest);
    a.normalise();
    b.normalise();

    const float d = a.dotProduct(b);
    if (d >= 1.0f)
        return Quaternion::IDENTITY;

    Quaternion q;
    if (d < -0.999999f) {
        // Opposite directions: any axis at right angles serves, half a turn.
        if (fallbackAxis != ZERO) {
            q.fromAngleAxis(PI, fallbackAxis);
        } else {
            Vector3 axis = UNIT_X.crossProduct(*this);
            if (axis.squaredLength() < 1e-12f)
                axis = UNIT_Y.crossProduct(*this);
            axis.normalise();
            q.fromAngleAxis(PI, axis);
        }
        return q;
    }

    const float s = std::sqrt((1.0f + d) * 2.0f);
    const float fInvS = 1.0f / s;
    const Vector3 c = a.crossProduct(b);
    q = Quaternion(s * 0.5f, c.x * fInvS, c.y * fInvS, c.z * fInvS);
    q.normalise();
    return q;
}

} // namespace Math
