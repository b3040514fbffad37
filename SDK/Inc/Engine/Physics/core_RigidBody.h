#pragma once
// Makes its owner's collider shape a moving body: at initialisation it asks the
// owner's collider for a body of its "Mass", gives it the damping and the
// owner's actor, and files it with PhysObjMgr, so the owner follows the body
// after every step. On destruction the body goes back to the device that made it.
#include "Component/cu_Component.h"

namespace Phys {
class PhysicsDevice;
class RigidBody2D;
} // namespace Phys

namespace Core {

class RigidBody : public CU::Component
{
public:
    // One reference; "Mass" 1, "LinearDamping" 0, "AngularDamping" 0.1, no body.
    static RigidBody* Create();

    float getMass() const { return m_fMass; }
    void setMass(float fMass) { m_fMass = fMass; }
    float getLinearDamping() const { return m_fLinearDamping; }
    void setLinearDamping(float fDamping) { m_fLinearDamping = fDamping; }
    float getAngularDamping() const { return m_fAngularDamping; }
    void setAngularDamping(float fDamping) { m_fAngularDamping = fDamping; }

    Phys::RigidBody2D* getBody() const { return m_pBody; }

    void onInitialize() override;

protected:
    RigidBody();
    ~RigidBody() override;

private:
    Phys::RigidBody2D* m_pBody = nullptr;     // made through the owner's collider
    float m_fMass = 1.0f;                     // "Mass"
    float m_fLinearDamping = 0.0f;            // "LinearDamping"
    float m_fAngularDamping = 0.1f;           // "AngularDamping"
    Phys::PhysicsDevice* m_pDevice = nullptr; // the device that made m_pBody
};

} // namespace Core
