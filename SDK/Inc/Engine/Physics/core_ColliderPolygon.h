#pragma once
// A convex polygon of 3 to 8 points given by the content (scene units,
// relative to the owner). The body is static, or dynamic under a rigid body;
// "Usage" is not read. The points are scaled by the owner's world scale and
// the unit scale, the position by the unit scale alone.
#include "Engine/Physics/core_Collider2D.h"
#include "Tier0/Math/math_PointArray.h"

namespace Core {

class ColliderPolygon : public Collider2D
{
public:
    // One reference, no points.
    static ColliderPolygon* Create();

    Math::PointArray& getPoints() { return m_Points; }
    const Math::PointArray& getPoints() const { return m_Points; }

    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderPolygon();
    ~ColliderPolygon() override = default;

private:
    Math::PointArray m_Points; // from the creation parameters; no property
};

} // namespace Core
