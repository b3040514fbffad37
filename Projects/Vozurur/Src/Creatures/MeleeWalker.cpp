#include "Vozurur/Creatures/voz_MeleeWalker.h"

#include <cmath>
#include <utility>

#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_HeroTarget.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

bool IsNormalDifficulty()
{
    static const Utils::String s_Key("normal");
    return GameSettings()->GetBool(s_Key, true);
}

} // namespace

const Utils::String& MeleeWalker::BeforeAttackState()
{
    static const Utils::String s_Name("beforeattack");
    return s_Name;
}

const Utils::String& MeleeWalker::AttackState()
{
    static const Utils::String s_Name("attack");
    return s_Name;
}

const Utils::String& MeleeWalker::StayState()
{
    static const Utils::String s_Name("stay");
    return s_Name;
}

void MeleeWalker::setRecord(const MonsterRecord* pRecord)
{
    Walker::setRecord(pRecord);
    m_nDamage = pRecord ? pRecord->m_nDamage : 0;
}

void MeleeWalker::start()
{
    if (!startWalking())
        return;
    m_pAttackLeft = findStrikeBody(MonsterParts::PART_STRIKE_LEFT);
    m_pAttackRight = findStrikeBody(MonsterParts::PART_STRIKE_RIGHT);

    addState(RunState(), new AState(callback(&MeleeWalker::onRunPeriod), callback(&MeleeWalker::onRunTick), RUN_PERIOD));
    addState(BeforeAttackState(), new AState(callback(&MeleeWalker::onBeforeAttackPeriod),
                                             callback(&MeleeWalker::onBeforeAttackTick), m_pRecord->m_fTiming1));
    addState(AttackState(), new AState(callback(&MeleeWalker::onAttackPeriod), callback(&MeleeWalker::onAttackTick),
                                       m_pRecord->m_fTiming2));
    addState(StayState(),
             new AState(callback(&MeleeWalker::onStayPeriod), callback(&MeleeWalker::onStayTick), m_pRecord->m_fTiming3));
    onStatesBuilt();
    changeState(RunState());
}

Phys::RigidBody2D* MeleeWalker::findStrikeBody(MonsterParts::Part part)
{
    const Core::Node* const node = m_Parts.findNode(*this, part);
    if (!node)
        return nullptr;
    const Core::Collider* const collider =
        dynamic_cast<Core::Collider*>(node->findComponent(Core::GetEngineClassId<Core::Collider>(), true));
    Phys::RigidBody2D* const body = collider ? collider->getBody() : nullptr;
    if (!body)
        m_Parts.reportMissing(*this, part);
    return body;
}

// ---- states ------------------------------------------------------------------

void MeleeWalker::onRunTick(float)
{
    walk();
    checkHero();
}

void MeleeWalker::checkHero()
{
    if (HeroData::getInstance()->m_nCurrentHP == 0)
        return;
    Phys::Character2D* const hero = HeroCharacter();
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!hero || !device || !(device->m_fUnitScale > 0.0f) || !m_pModel)
        return;

    const float fScale = device->m_fUnitScale;
    const Math::Vector3 monster = m_pCharacter->GetPosition() / fScale;
    const Math::Vector3 target = hero->GetPosition() / fScale;
    const float fHalfHeight = m_pModel->getWorldRect().height() / 2.0f;
    const float fDy = target.y - monster.y;
    if (!(std::fabs(fDy) < fHalfHeight && fDy > SIGHT_BELOW))
        return;
    if (!(std::fabs(target.x - monster.x) <= m_pRecord->m_fAttackDistance * SIGHT_UNIT) || target.x == monster.x)
        return;

    const u32 towards = monster.x < target.x ? DIRECTION_RIGHT : DIRECTION_LEFT;
    if (m_nDirection != towards) {
        // Normal difficulty attacks only what is in front; nightmare turns round first.
        if (IsNormalDifficulty())
            return;
        face(towards);
    }
    changeState(BeforeAttackState());
}

void MeleeWalker::stand()
{
    m_pCharacter->SetLinearVelocity(Math::Vector3::ZERO);
}

void MeleeWalker::onBeforeAttackPeriod(bool)
{
    static const Utils::String s_WindUp("atc");
    playModel(s_WindUp, false);
    stand();
}

void MeleeWalker::onBeforeAttackTick(float)
{
    const AState* const state = getCurrentState();
    if (state->m_fElapsed >= state->m_fDuration)
        beginAttack();
}

void MeleeWalker::beginAttack()
{
    changeState(AttackState());
}

void MeleeWalker::onAttackPeriod(bool)
{
    playAttack();
}

void MeleeWalker::playAttack()
{
    if (m_pModel)
        m_pModel->restartAnimation(AttackState(), false);
}

void MeleeWalker::onAttackTick(float)
{
    const float fSpeed = m_pRecord->m_fArrowSpeed;
    const bool bRight = m_nDirection == DIRECTION_RIGHT;
    m_pCharacter->SetLinearVelocity(Math::Vector3(bRight ? fSpeed : -fSpeed, 0.0f, 0.0f));
    // A wall or a ledge ahead stops the lunge; the attack goes on, facing the same way.
    if (!(bRight ? canWalkRight() : canWalkLeft()))
        stand();
    const AState* const state = getCurrentState();
    if (state->m_fElapsed >= state->m_fDuration)
        endAttack();
}

void MeleeWalker::endAttack()
{
    changeState(StayState());
}

void MeleeWalker::onStayPeriod(bool)
{
    playModel(StayState(), true);
    stand();
}

void MeleeWalker::onStayTick(float)
{
    const AState* const state = getCurrentState();
    if (state->m_fElapsed >= state->m_fDuration)
        changeState(RunState());
}

// ---- damage ------------------------------------------------------------------

void MeleeWalker::bodyPass()
{
    m_Strike.strike(touchingBodies(), isInState(AttackState()) ? m_nDamage : TOUCH_DAMAGE);
}

void MeleeWalker::strikePass(Phys::RigidBody2D* strikeBody)
{
    if (!strikeBody || !isInState(AttackState()))
        return;
    m_StruckBodies.clear();
    strikeBody->GetTouchingBodies(m_StruckBodies);
    m_Strike.strike(m_StruckBodies, m_nDamage);
}

Phys::RigidBody2D* MeleeWalker::facingStrikeBody()
{
    Phys::RigidBody2D* leftmost = m_pAttackLeft;
    Phys::RigidBody2D* rightmost = m_pAttackRight;
    // Boxes that turn with the model swap sides when it faces right: the
    // side is where the box is, not what it is called.
    if (m_pAttackLeft && m_pAttackRight) {
        Core::Node* const left = m_Parts.findNode(*this, MonsterParts::PART_STRIKE_LEFT);
        Core::Node* const right = m_Parts.findNode(*this, MonsterParts::PART_STRIKE_RIGHT);
        if (left && right && left->getDerivedPosition().x > right->getDerivedPosition().x)
            std::swap(leftmost, rightmost);
    }
    return m_nDirection == DIRECTION_RIGHT ? rightmost : leftmost;
}

void MeleeWalker::moveStrikeBodies()
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device)
        return;
    const float fScale = device->m_fUnitScale;
    if (m_pAttackLeft)
        if (Core::Node* const node = m_Parts.findNode(*this, MonsterParts::PART_STRIKE_LEFT))
            m_pAttackLeft->SetPosition(node->getDerivedPosition() * fScale);
    if (m_pAttackRight)
        if (Core::Node* const node = m_Parts.findNode(*this, MonsterParts::PART_STRIKE_RIGHT))
            m_pAttackRight->SetPosition(node->getDerivedPosition() * fScale);
}

} // namespace Vozurur
