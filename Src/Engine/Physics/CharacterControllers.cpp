// The 2D and 3D character controllers. The 2D one sizes and places its
// character as the 2D box collider does its body (times k = unit scale times
// the owner's world scale, at the local position); the 3D one takes its sizes
// unscaled and the owner's world position times the unit scale.
#include "Component/cu_Object.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/core_CharacterController.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "PhysicsPlacement.h"

namespace Core {

namespace {

// Walkers step up what the 2D device ignores.
constexpr float STEP_OFFSET = 0.35f;

// Files the new character with the manager; null stays null.
Phys::Character2D* Register(Phys::Character2D* character, void* pUserData, Node* node)
{
    if (!character)
        return nullptr;
    character->SetUserData(pUserData);
    PhysObjMgr::getInstance()->AddCharacter(character, node);
    return character;
}

// Takes the character out of the manager and hands it back to its device.
void Unregister(Phys::PhysicsDevice* device, Phys::Character2D* character)
{
    if (!character)
        return;
    if (PhysObjMgr::IsAlive()) {
        PhysObjMgr::getInstance()->RemoveCharacter(character);
        PhysObjMgr::getInstance()->ForgetBody(character->GetRigidBody());
    }
    if (device)
        device->DestroyCharacter(character);
}

} // namespace

// ---- 2D -----------------------------------------------------------------------

CharacterController2D* CharacterController2D::Create()
{
    return new CharacterController2D();
}

CharacterController2D::CharacterController2D() : m_Center(0.5f, 0.5f), m_Size(0.0f, 0.0f)
{
    setClass(GetEngineClass<CharacterController2D>());
}

CharacterController2D::~CharacterController2D()
{
    Unregister(m_pDevice, m_pCharacter);
    m_pCharacter = nullptr;
}

PhysicsRect CharacterController2D::GetRect()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return PhysicsRect::FromAnchor(m_Center, m_Size);
    return PhysicsRect::FromAnchor(m_Center, m_Size, placement.vScale);
}

void CharacterController2D::onInitialize()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return;
    Phys::CharacterDesc desc;
    desc.halfWidth = placement.vScale.x * m_Size.width * 0.5f;
    desc.height = placement.vScale.y * m_Size.height;
    desc.stepOffset = STEP_OFFSET;
    desc.center = Math::Vector3(m_Center.x, m_Center.y, 0.0f);
    desc.position = placement.vLocalPosition * placement.vScale;
    desc.orientation = placement.qLocalOrientation;
    m_pCharacter = Register(placement.pDevice->CreateCharacter(desc), FindOwnerActor(*this), placement.pNode);
    if (m_pCharacter)
        m_pDevice = placement.pDevice;
}

// ---- 3D -----------------------------------------------------------------------

CharacterController* CharacterController::Create()
{
    return new CharacterController();
}

CharacterController::CharacterController() : m_vCenter(0.5f, 0.0f, 0.5f)
{
    setClass(GetEngineClass<CharacterController>());
}

CharacterController::~CharacterController()
{
    Unregister(m_pDevice, m_pCharacter);
    m_pCharacter = nullptr;
}

void CharacterController::onInitialize()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return;
    Phys::CharacterDesc desc;
    desc.halfWidth = m_fRadius;
    desc.height = m_fHeight;
    desc.stepOffset = STEP_OFFSET;
    desc.center = m_vCenter;
    desc.position = placement.vWorldPosition * placement.fUnitScale;
    desc.orientation = placement.qWorldOrientation;
    // The 3D controller's user data is its owner object, not an actor.
    m_pCharacter = Register(placement.pDevice->CreateCharacter(desc), getOwner(), placement.pNode);
    if (m_pCharacter)
        m_pDevice = placement.pDevice;
}

} // namespace Core
