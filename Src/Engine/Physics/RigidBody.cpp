#include "Engine/Physics/core_RigidBody.h"

#include "Component/cu_Object.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "PhysicsPlacement.h"

namespace Core {

RigidBody* RigidBody::Create()
{
    return new RigidBody();
}

RigidBody::RigidBody()
{
    setClass(GetEngineClass<RigidBody>());
}

RigidBody::~RigidBody()
{
    if (m_pBody && PhysObjMgr::IsAlive())
        PhysObjMgr::getInstance()->RemoveBody(m_pBody);
    ReturnBody(m_pDevice, m_pBody);
    m_pBody = nullptr;
}

void RigidBody::onInitialize()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return;
    Collider* const collider = dynamic_cast<Collider*>(getOwner()->findComponent("Core.Collider", true));
    if (!collider)
        return;
    m_pBody = collider->CreateBody(m_fMass);
    if (!m_pBody)
        return;
    m_pDevice = placement.pDevice;
    m_pBody->SetUserData(FindOwnerActor(*this));
    m_pBody->SetLinearDamping(m_fLinearDamping);
    m_pBody->SetAngularDamping(m_fAngularDamping);
    PhysObjMgr::getInstance()->AddBody(m_pBody, placement.pNode);
}

} // namespace Core
