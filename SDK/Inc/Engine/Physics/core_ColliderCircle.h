#pragma once
// A circle collider. Unlike the box, its body sits at the owner's world
// position (times its world scale and the unit scale), turned by the owner's
// world orientation.
#include "Engine/Physics/core_Collider2D.h"
#include "Tier0/Utils/util_Point.h"

namespace Core {

class ColliderCircle : public Collider2D
{
public:
    // One reference; "Center" (0.5, 0.5), "Radius" 1.
    static ColliderCircle* Create();

    const Utils::Point<float>& getCenter() const { return m_Center; }
    void setCenter(const Utils::Point<float>& center) { m_Center = center; }
    float getRadius() const { return m_fRadius; }
    void setRadius(float fRadius) { m_fRadius = fRadius; }

    // Dynamic of that mass when it is above 0, otherwise as "Usage" says.
    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderCircle();
    ~ColliderCircle() override = default;

private:
    Utils::Point<float> m_Center; // "Center": the owner's origin across the circle's box, fractions
    float m_fRadius = 1.0f;       // "Radius": scene units, scaled by the larger of the x and y scales
};

} // namespace Core
