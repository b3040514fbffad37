#include "Vozurur/Stage/voz_Moving.h"

#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

namespace {

// Physics units per world unit of the running stage.
float UnitScale()
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    return device ? device->m_fUnitScale : 1.0f;
}

} // namespace

Moving* Moving::Create()
{
    return new Moving();
}

Moving::Moving()
{
    setClass(Utils::String(CLASS_NAME));
}

void Moving::start()
{
    const CU::Object* const owner = getOwner();
    const Core::Collider* const collider =
        owner ? dynamic_cast<Core::Collider*>(owner->findComponent(Utils::String("Core.Collider"), true)) : nullptr;
    if (collider && collider->getBody())
        m_pBody = collider->getBody();
    if (!m_pBody)
        return;
    if (m_fDuration == 0.0f) {
        Utils::LogError("Moving: a platform with a duration of 0 has no speed; it stays where it is.");
        m_pBody = nullptr;
        return;
    }
    activate();
    const float fScale = UnitScale();
    m_pBody->SetPosition(m_vStart * fScale);
    m_pBody->SetLinearVelocity((m_vEnd - m_vStart) * (fScale / m_fDuration));
}

void Moving::update(float)
{
    if (!m_pBody)
        return;
    const float fScale = UnitScale();
    const Math::Vector3 position = m_pBody->GetPosition() / fScale;
    if (Core::Node* const node = dynamic_cast<Core::Node*>(getOwner())) {
        node->setPosition(position);
        node->markTransformDirty();
    }
    // Farther from one end than the path is long: past the other end.
    const float fPath = m_vEnd.squaredDistance(m_vStart);
    if (position.squaredDistance(m_vStart) > fPath)
        m_pBody->SetLinearVelocity((m_vStart - m_vEnd) * (fScale / m_fDuration));
    else if (position.squaredDistance(m_vEnd) > fPath)
        m_pBody->SetLinearVelocity((m_vEnd - m_vStart) * (fScale / m_fDuration));
}

FClass_Moving::FClass_Moving()
{
    bind("Start",    &Moving::m_vStart);
    bind("End",      &Moving::m_vEnd);
    bind("Duration", &Moving::m_fDuration);
}

} // namespace Vozurur
