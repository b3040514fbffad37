#pragma once
// A library body behind Phys::RigidBody2D. The library body's user data points
// back at this wrapper, so every library callback can find it.
#include "Box2DDrv/phys_Box2DMaterial.h"
#include "Engine/Physics/phys_RigidBody2D.h"

class b2Body;
class b2Fixture;

namespace Box2d {

class Box2DRigidBody : public Phys::RigidBody2D
{
public:
    // Caches the transform as given and hooks itself into the body's user data.
    Box2DRigidBody(b2Body* pBody, const Math::Vector3& position, const Math::Quaternion& orientation);
    // Destroys the library body at once, unless the wrapper is orphaned.
    ~Box2DRigidBody() override;
    Box2DRigidBody(const Box2DRigidBody&) = delete;
    Box2DRigidBody& operator=(const Box2DRigidBody&) = delete;

    const Math::Vector3& GetPosition() const override { return m_Position; }
    void SetPosition(const Math::Vector3& position) override;
    const Math::Quaternion& GetOrientation() const override { return m_Orientation; }
    void SetOrientation(const Math::Quaternion& orientation) override;
    void GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const override;
    void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) override;

    float GetGravityScale() const override;
    void SetGravityScale(float fScale) override;
    // The sensor flag is written to every fixture and read from the most recent one.
    bool IsSensor() const override;
    void SetSensor(bool bSensor) override;
    bool IsSleepingAllowed() const override;
    void SetSleepingAllowed(bool bAllowed) override;
    bool IsAwake() const override;
    void SetAwake(bool bAwake) override;
    bool IsActive() const override;
    void SetActive(bool bActive) override;

    void GetTouchingBodies(Phys::BodySet& bodies) const override;
    Phys::Material* GetMaterial() override { return &m_Material; }

    void SetLinearVelocity(const Math::Vector3& velocity) override;
    Math::Vector3 GetLinearVelocity() const override;
    void SetAngularVelocity(const Math::Vector3& velocity) override;
    Math::Vector3 GetAngularVelocity() const override;
    void ApplyForce(const Math::Vector3& force) override;
    void ApplyImpulse(const Math::Vector3& impulse) override;

    void SetLinearDamping(float fDamping) override;
    float GetLinearDamping() const override;
    void SetAngularDamping(float fDamping) override;
    float GetAngularDamping() const override;
    void SetFixedRotation(bool bFixed) override;
    bool IsFixedRotation() const override;

    // Null once orphaned.
    b2Body* GetLibraryBody() const { return m_pBody; }
    void SetBodyKind(u32 nKind) { m_nBodyKind = nKind; }
    // Copies the library body's position and angle into the cache.
    void RefreshTransform();
    // Its world was destroyed: forget the library body, so destroying the
    // wrapper later frees only the wrapper.
    void Orphan();

private:
    // The library body when it may be moved now; null (with a logged message
    // while the world steps) otherwise.
    b2Body* BodyToMove(const char* szOperation) const;

    b2Body* m_pBody;
    Math::Vector3 m_Position;
    Math::Quaternion m_Orientation;
    // The library angle m_Orientation was last made from; NaN (never equal) when
    // it was set another way. A body that did not turn skips the sine and cosine.
    float m_fRefreshedAngle = __builtin_nanf("");
    Box2DMaterial m_Material;
};

} // namespace Box2d
