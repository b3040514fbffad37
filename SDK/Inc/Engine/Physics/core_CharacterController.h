#pragma once
// The 3D character controller: a character of "Radius" and "Height" (unscaled)
// at the owner's world position times the unit scale, whose user data is the
// owner object itself. Filed with PhysObjMgr so the owner follows it.
#include "Component/cu_Component.h"
#include "Tier0/Math/math_Vector3.h"

namespace Phys {
class Character2D;
class PhysicsDevice;
} // namespace Phys

namespace Core {

class CharacterController : public CU::Component
{
public:
    // One reference; "Center" (0.5, 0, 0.5), "Radius" 0.3, "Height" 1, no character.
    static CharacterController* Create();

    const Math::Vector3& getCenter() const { return m_vCenter; }
    void setCenter(const Math::Vector3& center) { m_vCenter = center; }
    float getRadius() const { return m_fRadius; }
    void setRadius(float fRadius) { m_fRadius = fRadius; }
    float getHeight() const { return m_fHeight; }
    void setHeight(float fHeight) { m_fHeight = fHeight; }

    Phys::Character2D* getCharacter() const { return m_pCharacter; }

    void onInitialize() override;

protected:
    CharacterController();
    ~CharacterController() override;

private:
    Phys::Character2D* m_pCharacter = nullptr; // made by onInitialize
    Math::Vector3 m_vCenter;                   // "Center": fractions
    float m_fRadius = 0.3f;                    // "Radius": the character's half width
    float m_fHeight = 1.0f;                    // "Height"
    Phys::PhysicsDevice* m_pDevice = nullptr;  // the device that made m_pCharacter
};

} // namespace Core
