#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Plane.h"

namespace Math {

void Plane::redefine(const Vector3& p0, const Vector3& p1, const Vector3& p2)
{
    normal = (p1 - p0).crossProduct(p2 - p0);
    normal.normalise();
    d = -normal.dotProduct(p0);
}

Plane::Side Plane::getSide(const Vector3& point) const
{
    const float fDistance = getDistance(point);
    if (fDistance < 0.0f)
        return NEGATIVE_SIDE;
    if (fDistance > 0.0f)
        return POSITIVE_SIDE;
    return NO_SIDE;
}

Plane::Side Plane::getSide(const Vector3& centre, const Vector3& halfSize) const
{
    const float fDistance = getDistance(centre);
    const float fReach = normal.absDotProduct(halfSize);
    if (fDistance < -fReach)
        return NEGATIVE_SIDE;
    if (fDistance > fReach)
        return POSITIVE_SIDE;
    return BOTH_SIDE;
}

Plane::Side Plane::getSide(const AABB& box) const
{
    if (box.isNull())
        return NO_SIDE;
    if (box.isInfinite())
        return BOTH_SIDE;
    return getSide(box.getCenter(), box.getHalfSize());
}

float Plane::normalise()
{
    const float fLength = normal.length();
    if (fLength > ZERO_LENGTH) {
        const float fInv = 1.0f / fLength;
        normal *= fInv;
        d *= fInv;
    }
    return fLength;
}

} // namespace Math
