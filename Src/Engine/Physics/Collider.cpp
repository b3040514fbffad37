#include "Engine/Physics/core_Collider.h"

#include "Component/cu_Object.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "PhysicsPlacement.h"

namespace Core {

Collider::Collider()
{
    setClass(GetEngineClass<Collider>());
}

Collider::~Collider()
{
    ReturnBody(m_pDevice, m_pBody);
    m_pBody = nullptr;
}

void Collider::onInitialize()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return;
    // A rigid body on the owner makes the body from this collider's shape.
    if (getOwner()->findComponent("Core.RigidBody", true))
        return;
    m_pBody = CreateBody(0.0f);
    if (!m_pBody)
        return;
    m_pDevice = placement.pDevice;
    m_pBody->SetUserData(FindOwnerActor(*this));
}

Phys::RigidBody2D* Collider::CreateBody(float)
{
    return nullptr;
}

Phys::RigidBody2D* Collider::ConfigureBody(Phys::RigidBody2D* body) const
{
    if (!body)
        return nullptr;
    body->SetSensor(m_bTrigger);
    if (Phys::Material* const material = body->GetMaterial()) {
        material->SetFriction(m_fFriction);
        material->SetRestitution(m_fRestitution);
        material->m_nSurfaceType = m_nSurfaceType;
    }
    return body;
}

} // namespace Core
