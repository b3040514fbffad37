#include "Vozurur/Creatures/voz_Walker.h"

#include <cmath>

#include "Component/cu_Class.h"
#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RayCast.h"
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Game/voz_Surface.h"

namespace Vozurur {

const Utils::String& Walker::RunState()
{
    static const Utils::String s_Name("run");
    return s_Name;
}

void Walker::setRecord(const MonsterRecord* pRecord)
{
    m_pRecord = pRecord;
    m_Health.reset(pRecord ? pRecord->m_nHP : 0);
}

const char* Walker::describe() const
{
    const Core::GameObject* const object = MonsterParts::GetObject(*this);
    return object ? object->getFileName().c_str() : "";
}

bool Walker::startWalking()
{
    const CU::FClass* const descriptor = getClass();
    const char* const className = descriptor ? descriptor->getName().c_str() : "Walker";
    if (!m_pRecord) {
        Utils::LogError("%s on [%s] has no monster record; it stands still.", className, describe());
        return false;
    }
    const CU::Object* const owner = getOwner();
    Core::CharacterController2D* const controller =
        owner ? dynamic_cast<Core::CharacterController2D*>(
                    owner->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true))
              : nullptr;
    m_pCharacter = controller ? controller->getCharacter() : nullptr;
    if (!m_pCharacter) {
        Utils::LogError("%s on [%s] has no character controller with a character; it stands still.", className,
                        describe());
        return false;
    }
    const Core::PhysicsRect box = controller->GetRect();
    m_ProbeBox = Core::PhysicsRect(box.left + PROBE_INSET, box.bottom + PROBE_INSET, box.right - PROBE_INSET,
                                   box.top - PROBE_INSET);
    m_fProbeReach = PROBE_REACH;
    m_fProbeDrop = PROBE_DROP;
    activate();
    m_nDirection = DIRECTION_LEFT;
    const Core::Node* const modelNode = m_Parts.findNode(*this, MonsterParts::PART_MODEL);
    m_pModel = modelNode ? modelNode->getAttachedObject() : nullptr;
    if (modelNode && !m_pModel)
        m_Parts.reportMissing(*this, MonsterParts::PART_MODEL);
    return true;
}

bool Walker::canWalkLeft()
{
    return canWalk(false);
}

bool Walker::canWalkRight()
{
    return canWalk(true);
}

bool Walker::canWalk(bool bRight)
{
    Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device || !m_pCharacter)
        return false;
    const Math::Vector3& position = m_pCharacter->GetPosition();
    const Math::Vector3 origin((bRight ? m_ProbeBox.right : m_ProbeBox.left) + position.x,
                               m_ProbeBox.bottom + position.y, 0.0f);

    // The result belongs to the device and lasts until its next cast: read at once.
    Phys::RayCast* result = nullptr;
    device->RayCast(origin, Math::Vector3(origin.x + (bRight ? m_fProbeReach : -m_fProbeReach), origin.y, 0.0f),
                    result);
    for (u32 i = 0, n = result ? result->GetHitCount() : 0; i < n; ++i) {
        const Phys::RayCast::HitPoint& hit = result->GetHit(i);
        if (IsWalkerGround(SurfaceTypeOf(hit.body)) && std::fabs(hit.normal.x) >= WALL_NORMAL)
            return false;
    }

    result = nullptr;
    device->RayCast(origin, Math::Vector3(origin.x, origin.y - 3.0f * m_fProbeDrop, 0.0f), result);
    for (u32 i = 0, n = result ? result->GetHitCount() : 0; i < n; ++i) {
        if (IsWalkerGround(SurfaceTypeOf(result->GetHit(i).body)))
            return true;
    }
    return false; // a ledge
}

void Walker::face(u32 nDirection)
{
    m_nDirection = nDirection;
    Core::Node* const turn = m_Parts.findNode(*this, MonsterParts::PART_TURN);
    if (!turn)
        return;
    const float fDegrees = nDirection == DIRECTION_RIGHT ? 180.0f : 0.0f;
    turn->setOrientation(Math::Quaternion(fDegrees * DEGREES_TO_RADIANS, Math::Vector3::UNIT_Y));
    turn->markTransformDirty();
}

void Walker::walk()
{
    if (m_nDirection == DIRECTION_LEFT) {
        if (!canWalkLeft())
            face(DIRECTION_RIGHT);
    } else if (!canWalkRight()) {
        face(DIRECTION_LEFT);
    }
    Math::Vector3 velocity = m_pCharacter->GetLinearVelocity();
    velocity.x = m_nDirection == DIRECTION_RIGHT ? m_pRecord->m_fSpeed : -m_pRecord->m_fSpeed;
    m_pCharacter->SetLinearVelocity(velocity);
}

const Phys::BodySet& Walker::touchingBodies()
{
    m_Touching.clear();
    if (m_pCharacter)
        m_pCharacter->GetTouchingBodies(m_Touching);
    return m_Touching;
}

void Walker::playModel(const Utils::String& name, bool bLoop)
{
    if (m_pModel)
        m_pModel->playAnimation(name, bLoop);
}

void Walker::onRunPeriod(bool)
{
    static const Utils::String s_Move("move");
    playModel(s_Move, true);
}

void Walker::onMessage(Core::Actor::AMsg* message)
{
    if (m_pRecord)
        m_Health.take(*this, *m_pRecord, message, MonsterHealth::DROPS_FIRST, m_Parts);
}

} // namespace Vozurur
