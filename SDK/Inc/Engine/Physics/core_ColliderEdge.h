#pragma once
// An open chain of edges through points given by the content (scene units,
// relative to the owner). The body is static, or dynamic under a rigid body;
// "Usage" is not read.
#include "Engine/Physics/core_Collider.h"
#include "Tier0/Math/math_PointArray.h"

namespace Core {

class ColliderEdge : public Collider
{
public:
    // One reference, no points.
    static ColliderEdge* Create();

    Math::PointArray& getPoints() { return m_Points; }
    const Math::PointArray& getPoints() const { return m_Points; }

    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderEdge();
    ~ColliderEdge() override = default;

private:
    Math::PointArray m_Points; // from the creation parameters; no property
};

} // namespace Core
