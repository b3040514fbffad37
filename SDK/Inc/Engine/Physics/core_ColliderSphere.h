#pragma once
// A 3D sphere collider. The 2D device makes its body without collision geometry.
#include "Engine/Physics/core_Collider.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class ColliderSphere : public Collider
{
public:
    // One reference; "Center" (0.5, 0.5, 0.5), radius ("Extent") 1.
    static ColliderSphere* Create();

    const Math::Vector3& getCenter() const { return m_vCenter; }
    void setCenter(const Math::Vector3& center) { m_vCenter = center; }
    float getRadius() const { return m_fRadius; }
    void setRadius(float fRadius) { m_fRadius = fRadius; }

    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderSphere();
    ~ColliderSphere() override = default;

private:
    Math::Vector3 m_vCenter; // "Center": fractions
    float m_fRadius = 1.0f;  // "Extent": unscaled
};

} // namespace Core
