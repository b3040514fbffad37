#pragma once
// A body of the 2D world. Positions, velocities and forces are Math::Vector3 of
// which x and y are used; values handed back have z = 0.
#include "Engine/Physics/phys_PhysicsBody.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_FlatSet.h"

namespace Phys {

class Material;

// Refilled every tick by the contact walks: a flat set keeps its storage. It
// walks in the order the bodies were made: the hits of a swing that touches
// two bodies land (and draw their chances) in the same order in every run.
typedef Utils::FlatSet<PhysicsBody*, BodyMadeOrder> BodySet;

class RigidBody2D : public RigidBody
{
public:
    ~RigidBody2D() override = default;

    // Cached transform: refreshed after each step for active bodies and by every setter.
    virtual const Math::Vector3& GetPosition() const = 0;
    virtual void SetPosition(const Math::Vector3& position) = 0;
    virtual const Math::Quaternion& GetOrientation() const = 0;
    virtual void SetOrientation(const Math::Quaternion& orientation) = 0;
    virtual void GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const = 0;
    virtual void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) = 0;

    virtual float GetGravityScale() const = 0;
    virtual void SetGravityScale(float fScale) = 0;
    virtual bool IsSensor() const = 0;
    virtual void SetSensor(bool bSensor) = 0;
    virtual bool IsSleepingAllowed() const = 0;
    virtual void SetSleepingAllowed(bool bAllowed) = 0;
    virtual bool IsAwake() const = 0;
    virtual void SetAwake(bool bAwake) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool bActive) = 0;

    // Inserts the other body of every touching contact; the set is not cleared first.
    virtual void GetTouchingBodies(BodySet& bodies) const = 0;
    // Owned by the body.
    virtual Material* GetMaterial() = 0;
    // Reserved slot: nothing calls it.
    virtual void* GetReserved() const { return nullptr; }

    virtual void SetLinearVelocity(const Math::Vector3& velocity) = 0;
    virtual Math::Vector3 GetLinearVelocity() const = 0;
    // z is the turn rate about z, radians per second.
    virtual void SetAngularVelocity(const Math::Vector3& velocity) = 0;
    virtual Math::Vector3 GetAngularVelocity() const = 0;
    // At the centre of mass.
    virtual void ApplyForce(const Math::Vector3& force) = 0;
    // Reserved slot: nothing calls it.
    virtual void ApplyReserved1() {}
    // Linear impulse at the centre of mass.
    virtual void ApplyImpulse(const Math::Vector3& impulse) = 0;
    // Reserved slot: nothing calls it.
    virtual void ApplyReserved2() {}

    virtual void SetLinearDamping(float fDamping) = 0;
    virtual float GetLinearDamping() const = 0;
    virtual void SetAngularDamping(float fDamping) = 0;
    virtual float GetAngularDamping() const = 0;
    virtual void SetFixedRotation(bool bFixed) = 0;
    virtual bool IsFixedRotation() const = 0;
};

} // namespace Phys
