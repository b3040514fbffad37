#pragma once
// The abstract 2D physics device: one simulated world, the bodies, characters
// and joints it makes, its contacts and ray casts. The engine root keeps the
// current device (or none); the game makes, starts and stops it per level.
#include "Engine/Physics/phys_BodyUsage.h"
#include "Engine/Physics/phys_CharacterDesc.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/phys_WorldDesc.h"
#include "Tier0/Utils/util_Debug.h"

namespace Phys {

class Character;
class Character2D;
class Contact2D;
class Delegate;
class PhysicsJoint;
class RayCast;
class RigidShape;

class PhysicsDevice
{
public:
    PhysicsDevice() : m_bRunning(true), m_fUnitScale(1.0f), m_pDelegate(nullptr) {}
    virtual ~PhysicsDevice() = default;
    PhysicsDevice(const PhysicsDevice&) = delete;
    PhysicsDevice& operator=(const PhysicsDevice&) = delete;

    // Stores the description and creates the world; 0 on success.
    virtual u32 Initialize(const WorldDesc& desc) = 0;
    // Ends the world. Bodies waiting for destruction are deleted first; handles
    // still held by their owners stay safe to destroy afterwards.
    virtual void Shutdown() = 0;
    // While running: deletes the queued bodies, advances the world by fDeltaTime
    // seconds (a device may do so in steps of its own, carrying what is left of
    // a step to the next update) and refreshes the cached transform of every
    // active body.
    virtual void Update(float fDeltaTime) = 0;
    // Iterator over the world's touching contacts, owned by the device.
    virtual Contact2D* GetContacts() = 0;

    // Static when fMass is 0, dynamic otherwise. Hand the body back through DestroyBody.
    virtual RigidBody2D* CreateBody(const RigidShape* pShape, const Math::Vector3& position,
                                    const Math::Quaternion& orientation, float fMass) = 0;
    virtual RigidBody2D* CreateStaticBody(const RigidShape* pShape, bool bKinematic, const Math::Vector3& position,
                                          const Math::Quaternion& orientation) = 0;
    // Reserved slot: nothing calls it.
    virtual void* CreateReserved1() { return nullptr; }
    // Schedules the body for the start of the next Update; the handle stays usable
    // until then. Null is ignored; a body is scheduled once.
    virtual void DestroyBody(PhysicsBody* pBody) = 0;
    // Schedules every body made by CreateBody or CreateStaticBody.
    virtual void DestroyAllBodies() = 0;

    virtual PhysicsJoint* CreateJoint(void* pUnused, RigidBody* pBodyA, RigidBody* pBodyB) = 0;
    // A handle the device did not make is ignored.
    virtual void DestroyJoint(PhysicsJoint* pJoint) = 0;
    // Reserved slots: nothing calls them.
    virtual void* CreateReserved2() { return nullptr; }
    virtual void DestroyReserved2() {}
    virtual void UpdateReserved() {}

    virtual Character2D* CreateCharacter(const CharacterDesc& desc) = 0;
    // Deletes the character and its body; null is ignored.
    virtual void DestroyCharacter(Character* pCharacter) = 0;
    // Reserved slot: nothing calls it.
    virtual void DestroyReserved3() {}

    // Fills the device's one result with every fixture the segment from -> to
    // crosses and hands it back in pResult; the next cast overwrites it.
    virtual void RayCast(const Math::Vector3& from, const Math::Vector3& to, Phys::RayCast*& pResult) = 0;

    // The body a collider of no mass asks for by its "Usage". Values past the
    // choice list are content errors: they get the default static body.
    RigidBody2D* CreateBodyForUsage(const RigidShape* pShape, u32 nUsage, const Math::Vector3& position,
                                    const Math::Quaternion& orientation)
    {
        if (nUsage >= USAGE_COUNT) {
            Utils::LogError("Physics: body usage %u is not 0, 1 or 2; the body is made static", nUsage);
            nUsage = USAGE_DEFAULT;
        }
        if (nUsage != USAGE_MANUAL)
            return CreateStaticBody(pShape, nUsage == USAGE_KINEMATIC, position, orientation);
        RigidBody2D* const pBody = CreateBody(pShape, position, orientation, 1.0f);
        if (pBody) {
            pBody->SetGravityScale(0.0f);
            pBody->SetSleepingAllowed(false);
        }
        return pBody;
    }

    WorldDesc m_WorldDesc;   // as handed to Initialize
    bool m_bRunning;         // Update steps only while set; the game clears it on pause
    float m_fUnitScale;      // physics units per scene unit (1 / the level's "SysUnit")
    Delegate* m_pDelegate;   // the game's contact filter; not owned
};

} // namespace Phys
