#pragma once
// A 3D box collider. The 2D device makes its body without collision geometry.
#include "Engine/Physics/core_Collider.h"
#include "Tier0/Math/math_AxisAlignedBox.h"

namespace Core {

class ColliderBox : public Collider
{
public:
    // One reference; "Center" (0.5, 0.5, 0.5), "Extent" (1, 1, 1).
    static ColliderBox* Create();

    const Math::Vector3& getCenter() const { return m_vCenter; }
    void setCenter(const Math::Vector3& center) { m_vCenter = center; }
    const Math::Vector3& getExtent() const { return m_vExtent; }
    void setExtent(const Math::Vector3& extent) { m_vExtent = extent; }

    // From -Extent x Center to Extent x (1 - Center). A negative extent is a
    // content error: it is logged and taken by its size.
    Math::AABB GetAABB() const;

    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderBox();
    ~ColliderBox() override = default;

private:
    Math::Vector3 m_vCenter; // "Center": the owner's origin in the box, fractions of its size
    Math::Vector3 m_vExtent; // "Extent": the box's size, scene units
};

} // namespace Core
