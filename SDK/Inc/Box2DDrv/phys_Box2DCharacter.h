#pragma once
// The driver's walking character: a dynamic body that never turns, a box with
// no friction and two small circles under its bottom corners. The circles are
// the feet: they alone grip the ground and decide whether the character stands.
#include "Box2DDrv/phys_Box2DRigidBody.h"
#include "Engine/Physics/phys_Character.h"

class b2World;
class b2Fixture;

namespace Phys {
struct CharacterDesc;
}

namespace Box2d {

class Character : public Phys::Character2D
{
public:
    // Builds the body in the world. A box whose outline encloses no area is
    // refused (logged); the character then stands on its feet alone.
    Character(b2World& world, const Phys::CharacterDesc& desc);
    // Destroys the library body at once, unless orphaned.
    ~Character() override = default;

    void* GetUserData() const override { return m_RigidBody.GetUserData(); }
    void SetUserData(void* pUserData) override { m_RigidBody.SetUserData(pUserData); }

    void SetPosition(const Math::Vector3& position) override { m_RigidBody.SetPosition(position); }
    void SetOrientation(const Math::Quaternion& orientation) override { m_RigidBody.SetOrientation(orientation); }
    void SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation) override
    {
        m_RigidBody.SetTransform(position, orientation);
    }
    const Math::Vector3& GetPosition() const override { return m_RigidBody.GetPosition(); }
    const Math::Quaternion& GetOrientation() const override { return m_RigidBody.GetOrientation(); }
    void GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const override
    {
        m_RigidBody.GetTransform(position, orientation);
    }
    void GetTouchingBodies(Phys::BodySet& bodies) const override { m_RigidBody.GetTouchingBodies(bodies); }
    Phys::RigidBody2D* GetRigidBody() override { return &m_RigidBody; }
    void SetFriction(float fFriction) override;
    void SetLinearVelocity(const Math::Vector3& velocity) override { m_RigidBody.SetLinearVelocity(velocity); }
    Math::Vector3 GetLinearVelocity() const override { return m_RigidBody.GetLinearVelocity(); }
    void ApplyForce(const Math::Vector3& force) override { m_RigidBody.ApplyForce(force); }
    void ApplyImpulse(const Math::Vector3& impulse) override { m_RigidBody.ApplyImpulse(impulse); }
    bool IsInAir() const override { return m_bInAir; }
    float GetGravityScale() const override { return m_RigidBody.GetGravityScale(); }
    void SetGravityScale(float fScale) override { m_RigidBody.SetGravityScale(fScale); }
    void HoldRise(float fSpeed, float fSeconds) override;
    void ReleaseRise() override { m_bRiseHeld = false; }
    bool IsRiseHeld() const { return m_bRiseHeld; }

    // Before each world step of fStep seconds: in the air unless an enabled,
    // touching contact joins a foot to a fixture that is not a sensor; a held
    // rise sets the vertical speed.
    void PreStep(float fStep);
    void PostStep() {}

    Box2DRigidBody* GetBox2DBody() { return &m_RigidBody; }
    b2Fixture* GetBoxFixture() const { return m_pBoxFixture; }
    b2Fixture* GetFootFixture(int nIndex) const { return nIndex == 0 ? m_pFootFixtureA : m_pFootFixtureB; }
    bool IsFoot(const b2Fixture* pFixture) const
    {
        return pFixture && (pFixture == m_pFootFixtureA || pFixture == m_pFootFixtureB);
    }
    // Its world was destroyed: forget every library object.
    void Orphan();

    // False when the description places or sizes the character out of the
    // library's range (or with values that are not numbers).
    static bool FitsTheWorld(const Phys::CharacterDesc& desc);

    // Fixture user data that marks a foot.
    static constexpr unsigned FOOT_MARKER = 1;

private:
    Box2DRigidBody m_RigidBody;
    b2Fixture* m_pBoxFixture;
    b2Fixture* m_pFootFixtureA;
    b2Fixture* m_pFootFixtureB;
    // Nothing has been touched before the first step.
    bool m_bInAir;
    // A held rise: its speed, how long it may last and how long it has.
    bool m_bRiseHeld;
    float m_fRiseSpeed;
    f64 m_fRiseFor;
    f64 m_fRiseTime;
};

} // namespace Box2d
