#include "Vozurur/Creatures/voz_FlyMonster1.h"

#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Physics/core_Collider2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Creatures/voz_HeroTarget.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

const Utils::String& FlyMonster1::IdleState()
{
    static const Utils::String s_Name("idle");
    return s_Name;
}

const Utils::String& FlyMonster1::AttackState()
{
    static const Utils::String s_Name("attack");
    return s_Name;
}

FlyMonster1* FlyMonster1::Create()
{
    return new FlyMonster1();
}

FlyMonster1::FlyMonster1() : MonsterBase(MonsterHealth::EXPERIENCE_FIRST)
{
    setClass(Utils::String(CLASS_NAME));
}

void FlyMonster1::start()
{
    if (!checkRecord())
        return;
    const CU::Object* const owner = getOwner();
    const Core::Collider* const collider =
        owner ? dynamic_cast<Core::Collider*>(owner->findComponent(Core::GetEngineClassId<Core::Collider2D>(), true))
              : nullptr;
    if (collider && collider->getBody())
        m_pBody = collider->getBody();
    if (!m_pBody) {
        Utils::LogError("%s on [%s] has no 2D collider with a body; it does nothing.", className(), describe());
        return;
    }
    findModel();
    activate();
    m_nFacing = FACING_LEFT;

    const float fInterval = m_pRecord->m_fTiming3;
    addState(IdleState(),
             new AState(callback(&FlyMonster1::onIdlePeriod), callback(&FlyMonster1::onIdleTick), m_pRecord->m_fTiming1));
    addState(AttackState(), new AState(callback(&FlyMonster1::onAttackPeriod), callback(&FlyMonster1::onAttackTick),
                                       (m_pRecord->m_fTiming2 - 1.0f) * fInterval + fInterval * 0.5f));
    changeState(IdleState());
}

void FlyMonster1::update(float)
{
    if (m_pBody) {
        m_Touching.clear();
        m_pBody->GetTouchingBodies(m_Touching);
        strike(m_Touching, TOUCH_DAMAGE);
    }
    faceHero();
}

// ---- states ------------------------------------------------------------------

void FlyMonster1::onIdlePeriod(bool)
{
    static const Utils::String s_Stay("stay");
    restartModel(s_Stay, true);
}

void FlyMonster1::onIdleTick(float)
{
    const AState* const state = getCurrentState();
    if (state->m_fElapsed < state->m_fDuration || !HeroIsAlive())
        return;
    const Phys::Character2D* const hero = HeroCharacter();
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    Math::Vector3 centre;
    if (!hero || !device || device->m_fUnitScale == 0.0f || !modelCentre(centre))
        return;
    const Math::Vector3 target = hero->GetPosition() / device->m_fUnitScale;
    const float fDx = target.x - centre.x;
    const float fDy = target.y - centre.y;
    if (fDx * fDx + fDy * fDy <= SIGHT_SQUARED)
        changeState(AttackState());
}

void FlyMonster1::onAttackPeriod(bool)
{
    restartModel(AttackState(), false);
    m_fShotTimer = 0.0f;
    shoot();
}

void FlyMonster1::onAttackTick(float fFrameTime)
{
    m_fShotTimer += fFrameTime;
    if (m_fShotTimer >= m_pRecord->m_fTiming3) {
        restartModel(AttackState(), false);
        shoot();
        m_fShotTimer = 0.0f;
    }
    const AState* const state = getCurrentState();
    if (state->m_fElapsed >= state->m_fDuration)
        changeState(IdleState());
}

void FlyMonster1::shoot()
{
    Math::Vector3 centre;
    if (modelCentre(centre))
        shootAimed(centre);
}

} // namespace Vozurur
