#include "PhysicsPlacement.h"

#include "Component/cu_Class.h"
#include "Component/cu_Object.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

bool PhysicsPlacement::Take(const CU::Component& component)
{
    CU::Object* const owner = component.getOwner();
    Phys::PhysicsDevice* const device = GetEnginePhysicsDevice();
    if (!owner || !device)
        return false;
    Node* const node = dynamic_cast<Node*>(owner);
    if (!node) {
        const CU::FClass* const descriptor = component.getClass();
        Utils::LogError("Physics: the owner of a %s is no scene node; it gets no physics",
                        descriptor ? descriptor->getName().c_str() : "physics component");
        return false;
    }
    pDevice = device;
    pNode = node;
    fUnitScale = device->m_fUnitScale;
    vScale = node->getDerivedScale() * fUnitScale;
    vLocalPosition = node->getPosition();
    qLocalOrientation = node->getOrientation();
    vWorldPosition = node->getDerivedPosition();
    qWorldOrientation = node->getDerivedOrientation();
    return true;
}

Actor* FindOwnerActor(const CU::Component& component)
{
    const CU::Object* const owner = component.getOwner();
    return owner ? dynamic_cast<Actor*>(owner->findComponent("Core.Actor", true)) : nullptr;
}

Phys::RigidBody2D* CreateBodyOfUsage(Phys::PhysicsDevice& device, const Phys::RigidShape& shape, u32 nUsage,
                                     const Math::Vector3& position, const Math::Quaternion& orientation, float fMass)
{
    if (fMass > 0.0f)
        return device.CreateBody(&shape, position, orientation, fMass);
    return device.CreateBodyForUsage(&shape, nUsage, position, orientation);
}

void ReturnBody(Phys::PhysicsDevice* device, Phys::RigidBody2D* body)
{
    if (!body)
        return;
    // Whatever the sensor flag says now (a body whose world is gone reports
    // none), no actor may keep the body once it is freed.
    if (PhysObjMgr::IsAlive())
        PhysObjMgr::getInstance()->ForgetBody(body);
    if (device)
        device->DestroyBody(body);
}

} // namespace Core
