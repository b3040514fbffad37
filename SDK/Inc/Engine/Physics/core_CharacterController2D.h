#pragma once
// Makes its owner a walking creature: a character of "Size" (scene units) with
// the owner's origin at the "Center" fractions, placed and scaled as the 2D box
// collider places its body, filed with PhysObjMgr so the owner follows it.
// On destruction the character goes back to the device that made it.
#include "Component/cu_Component.h"
#include "Engine/Physics/core_PhysicsRect.h"

namespace Phys {
class Character2D;
class PhysicsDevice;
} // namespace Phys

namespace Core {

class CharacterController2D : public CU::Component
{
public:
    // One reference; "Center" (0.5, 0.5), "Size" (0, 0), no character.
    static CharacterController2D* Create();

    const Utils::Point<float>& getCenter() const { return m_Center; }
    void setCenter(const Utils::Point<float>& center) { m_Center = center; }
    const Utils::Dim<float>& getSize() const { return m_Size; }
    void setSize(const Utils::Dim<float>& size) { m_Size = size; }

    Phys::Character2D* getCharacter() const { return m_pCharacter; }

    // The box relative to the owner's origin: in physics units when the
    // controller has an owner node and the engine a device, unscaled otherwise.
    PhysicsRect GetRect();

    void onInitialize() override;

protected:
    CharacterController2D();
    ~CharacterController2D() override;

private:
    Phys::Character2D* m_pCharacter = nullptr; // made by onInitialize
    Utils::Point<float> m_Center;              // "Center": the owner's origin in the box, fractions
    Utils::Dim<float> m_Size;                  // "Size": scene units
    Phys::PhysicsDevice* m_pDevice = nullptr;  // the device that made m_pCharacter
};

} // namespace Core
