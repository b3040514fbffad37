#pragma once
// Base of the collider components: the shape and surface content gives a game
// object. At initialisation, when the engine has a physics device and no rigid
// body on the owner will make the body, a collider makes a body of no mass
// itself (static, kinematic or driven by hand, as "Usage" says) that carries the
// owner's actor as user data. Its owner never follows that body. On destruction
// the body goes back to the device that made it.
#include "Component/cu_Component.h"

namespace Phys {
class PhysicsDevice;
class RigidBody2D;
} // namespace Phys

namespace Core {

class Collider : public CU::Component
{
public:
    bool getTrigger() const { return m_bTrigger; }
    void setTrigger(bool bTrigger) { m_bTrigger = bTrigger; }
    u32 getUsage() const { return m_nUsage; }
    void setUsage(u32 nUsage) { m_nUsage = nUsage; }
    float getFriction() const { return m_fFriction; }
    void setFriction(float fFriction) { m_fFriction = fFriction; }
    float getRestitution() const { return m_fRestitution; }
    void setRestitution(float fRestitution) { m_fRestitution = fRestitution; }
    u32 getSurfaceType() const { return m_nSurfaceType; }
    void setSurfaceType(u32 nSurfaceType) { m_nSurfaceType = nSurfaceType; }

    // The body this collider made itself; null when a rigid body made it or
    // none was made.
    Phys::RigidBody2D* getBody() const { return m_pBody; }

    // Makes the collider's body, unless the owner has a rigid body.
    void onInitialize() override;

    // Builds the shape at the owner's place and asks the engine's physics
    // device for a configured body of that mass (0: by "Usage" where the shape
    // reads it). The caller hands it back to the device. Null here, and for
    // colliders that make no body, without an owner node or without a device.
    virtual Phys::RigidBody2D* CreateBody(float fMass);

protected:
    // Not a trigger, usage 0, friction 0.2, restitution 0, surface type 0, no body.
    Collider();
    // Hands the body back to the device that made it.
    ~Collider() override;

    // Sensor flag, then the material's friction, restitution and surface type.
    // Answers the body; null stays null.
    Phys::RigidBody2D* ConfigureBody(Phys::RigidBody2D* body) const;

private:
    Phys::RigidBody2D* m_pBody = nullptr;        // made by onInitialize; handed back on destruction
    bool m_bTrigger = false;                     // "IsTrigger": the body is a sensor
    u32 m_nUsage = 0;                            // "Usage": 0 static, 1 kinematic, 2 driven by hand
    float m_fFriction = 0.2f;                    // "Friction"
    float m_fRestitution = 0.0f;                 // "Restitution"
    u32 m_nSurfaceType = 0;                      // "SurfaceType": the game's meaning
    Phys::PhysicsDevice* m_pDevice = nullptr;    // the device that made m_pBody
};

} // namespace Core
