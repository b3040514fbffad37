#pragma once
// A box collider: "Size" in scene units, with the owner's origin at the "Center"
// fractions of it. The body sits at the owner's local position, box and
// position scaled by the owner's world scale and the device's unit scale.
#include "Engine/Physics/core_Collider2D.h"
#include "Engine/Physics/core_PhysicsRect.h"

namespace Core {

class ColliderBox2D : public Collider2D
{
public:
    // One reference; "Center" (0.5, 0.5), "Size" (0, 0).
    static ColliderBox2D* Create();

    const Utils::Point<float>& getCenter() const { return m_Center; }
    void setCenter(const Utils::Point<float>& center) { m_Center = center; }
    const Utils::Dim<float>& getSize() const { return m_Size; }
    void setSize(const Utils::Dim<float>& size) { m_Size = size; }

    // The box relative to the owner's origin: in physics units when the
    // collider has an owner node and the engine a device, unscaled otherwise.
    PhysicsRect GetRect();

    // Dynamic of that mass when it is above 0, otherwise as "Usage" says.
    Phys::RigidBody2D* CreateBody(float fMass) override;

protected:
    ColliderBox2D();
    ~ColliderBox2D() override = default;

private:
    Utils::Point<float> m_Center; // "Center": the owner's origin in the box, fractions of its size
    Utils::Dim<float> m_Size;     // "Size": scene units
};

} // namespace Core
