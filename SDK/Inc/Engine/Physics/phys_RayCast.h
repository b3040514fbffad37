#pragma once
// Result of a ray cast: every fixture the segment crosses, in the order the
// library reported them (not sorted by distance).
#include <vector>

#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Types.h"

namespace Phys {

class PhysicsBody;

class RayCast
{
public:
    struct HitPoint
    {
        HitPoint() : body(nullptr), fraction(1.0f), point(Math::Vector3::ZERO), normal(Math::Vector3::ZERO) {}

        PhysicsBody* body;    // the body hit; null in the no-hit record
        float fraction;       // 0 at the start point, 1 at the end point
        Math::Vector3 point;  // where the ray enters the fixture, z = 0
        Math::Vector3 normal; // surface normal there, z = 0
    };
    typedef std::vector<HitPoint> HitList;

    virtual ~RayCast() = default;

    virtual const Math::Vector3& GetFrom() const = 0;
    virtual const Math::Vector3& GetTo() const = 0;
    virtual u32 GetHitCount() const = 0;
    // An index at or past the count yields the no-hit record.
    virtual const HitPoint& GetHit(u32 nIndex) const = 0;
    virtual const HitList& GetHits() const = 0;
};

} // namespace Phys
