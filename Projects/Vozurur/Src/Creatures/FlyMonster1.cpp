#include "Vozurur/Creatures/voz_FlyMonster1.h"

#include "Engine/Physics/core_Collider2D.h"
#include "Vozurur/Creatures/voz_HeroTarget.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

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
    const Core::Collider* const collider = findBodyCollider();
    if (!collider)
        return;
    m_pBody = collider->getBody();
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
    if (m_pBody)
        strikeTouching(*m_pBody, TOUCH_DAMAGE);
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
    Math::Vector3 target;
    float fScale = 0.0f;
    Math::Vector3 centre;
    if (!heroInWorld(target, fScale) || !modelCentre(centre))
        return;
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
