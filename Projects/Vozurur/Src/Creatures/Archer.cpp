#include "Vozurur/Creatures/voz_Archer.h"

#include <cmath>

#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Creatures/voz_HeroTarget.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace Vozurur {

const Utils::String& Archer::StayState()
{
    static const Utils::String s_Name("stay");
    return s_Name;
}

Archer* Archer::Create()
{
    return new Archer();
}

Archer::Archer() : MonsterBase(MonsterHealth::DROPS_FIRST)
{
    setClass(Utils::String(CLASS_NAME));
}

void Archer::start()
{
    if (!checkRecord())
        return;
    const CU::Object* const owner = getOwner();
    const Core::CharacterController2D* const controller =
        owner ? dynamic_cast<Core::CharacterController2D*>(
                    owner->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true))
              : nullptr;
    if (controller && controller->getCharacter())
        m_pCharacter = controller->getCharacter();
    if (!m_pCharacter) {
        Utils::LogError("%s on [%s] has no character controller with a character; it does nothing.", className(),
                        describe());
        return;
    }
    findModel();
    m_nFacing = FACING_LEFT;

    addState(IdleState(), new AState(callback(&Archer::onIdlePeriod), callback(&Archer::onIdleTick), m_pRecord->m_fTiming1));
    AState* const attack =
        new AState(callback(&Archer::onAttackPeriod), callback(&Archer::onAttackTick), m_pRecord->m_fTiming3);
    attack->setEvent(callback(&Archer::shoot), m_pRecord->m_fTiming4);
    addState(AttackState(), attack);
    addState(StayState(), new AState(callback(&Archer::onStayPeriod), callback(&Archer::onStayTick), m_pRecord->m_fTiming3));
    changeState(StayState());
    activate();
}

void Archer::update(float)
{
    faceHero();
    if (!m_pCharacter)
        return;
    strikeTouching(*m_pCharacter, TOUCH_DAMAGE);
}

// ---- states ------------------------------------------------------------------

void Archer::onStayPeriod(bool bEntered)
{
    if (bEntered)
        restartModel(StayState(), true);
}

void Archer::onStayTick(float)
{
    if (heroInRange()) {
        m_nAttackCount = 0;
        changeState(AttackState());
    }
}

bool Archer::heroInRange()
{
    if (!HeroIsAlive())
        return false;
    Math::Vector3 target;
    float fScale = 0.0f;
    if (!heroInWorld(target, fScale) || !m_pModel)
        return false;
    const Math::Vector3 archer = m_pCharacter->GetPosition() / fScale;
    const float fHeight = m_pModel->getWorldRect().height();
    const float fDy = target.y - archer.y;
    return std::fabs(fDy) < fHeight && fDy > RANGE_BELOW && std::fabs(target.x - archer.x) <= RANGE_ACROSS;
}

void Archer::onAttackPeriod(bool)
{
    restartModel(AttackState(), false);
    ++m_nAttackCount;
}

void Archer::onAttackTick(float)
{
    const AState* const state = getCurrentState();
    if (state->m_fElapsed < state->m_fDuration)
        return;
    if (m_nAttackCount >= i32(m_pRecord->m_fTiming2))
        changeState(IdleState());
    // Otherwise the period wraps: the next volley.
}

void Archer::onIdlePeriod(bool)
{
    restartModel(StayState(), true);
}

void Archer::onIdleTick(float)
{
    const AState* const state = getCurrentState();
    if (state->m_fElapsed >= state->m_fDuration)
        changeState(StayState());
}

// ---- shooting ----------------------------------------------------------------

void Archer::shoot()
{
    const float fSpeed = m_pRecord->m_fArrowSpeed;
    Math::Vector3 centre;
    switch (m_pRecord->m_nKind) {
    case KIND_BURST: {
        if (!modelCentre(centre))
            return;
        const Math::Vector3 velocities[] = {
            Math::Vector3(fSpeed, 0.0f, 0.0f), Math::Vector3(-fSpeed, 0.0f, 0.0f), Math::Vector3(0.0f, fSpeed, 0.0f),
            Math::Vector3(-fSpeed, fSpeed, 0.0f), Math::Vector3(fSpeed, fSpeed, 0.0f),
        };
        for (const Math::Vector3& velocity : velocities)
            ShootArrow(m_pRecord->m_ArrowFile, centre, m_pRecord->m_nDamage, velocity);
        return;
    }
    case KIND_AIMED:
        if (modelCentre(centre))
            shootAimed(centre);
        return;
    case KIND_STRAIGHT: {
        const Core::Node* const self = dynamic_cast<Core::Node*>(getOwner());
        if (!self)
            return;
        const bool bRight = m_nFacing == FACING_RIGHT;
        const Math::Vector3 offset(bRight ? STRAIGHT_OFFSET : -STRAIGHT_OFFSET, STRAIGHT_OFFSET, 0.0f);
        Arrow* const arrow = ShootArrow(m_pRecord->m_ArrowFile, self->getPosition() + offset, m_pRecord->m_nDamage,
                                        Math::Vector3(bRight ? fSpeed : -fSpeed, 0.0f, 0.0f));
        const Core::GameObject* const object = arrow ? dynamic_cast<Core::GameObject*>(arrow->getOwner()) : nullptr;
        Core::Node* const turn = object && bRight ? object->findNode(MonsterParts::GetName(MonsterParts::PART_TURN)) : nullptr;
        if (turn) {
            turn->setOrientation(Math::Quaternion(HALF_TURN, Math::Vector3::UNIT_Y));
            turn->markTransformDirty();
        }
        return;
    }
    default:
        return; // this kind never shoots
    }
}

} // namespace Vozurur
