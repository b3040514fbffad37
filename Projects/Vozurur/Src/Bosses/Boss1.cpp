#include "Vozurur/Bosses/voz_Boss1.h"

#include "Engine/Physics/phys_Character.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Callback.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

namespace {

// Row 0: patrol and the single dash; row 1: the dash series.
const u32 SINGLE = 0, SERIES = 1;
const u32 COL_REACH = 13, COL_WIND_UP = 14, COL_DASH_SPEED = 15, COL_DASH_TIME = 16, COL_REST = 17;
const u32 COL_STRIKE_TIME = 18, COL_PERIODS = 18;

// The states and the figure's animations, by name.
#define VOZ_BOSS1_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS1_NAME(RUN, "run")
VOZ_BOSS1_NAME(BEFORE_ATTACK, "beforeattack")
VOZ_BOSS1_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS1_NAME(ATTACK, "attack")
VOZ_BOSS1_NAME(ATTACK1, "attack1")
VOZ_BOSS1_NAME(STAY, "stay")
VOZ_BOSS1_NAME(STAY1, "stay1")
VOZ_BOSS1_NAME(STOP, "stop")
VOZ_BOSS1_NAME(MOVE_ANIMATION, "move")
VOZ_BOSS1_NAME(WIND_UP_ANIMATION, "atc1")
VOZ_BOSS1_NAME(SERIES_WIND_UP_ANIMATION, "atc2")
VOZ_BOSS1_NAME(DASH_ANIMATION, "attack1")
VOZ_BOSS1_NAME(SERIES_DASH_ANIMATION, "attack2")
#undef VOZ_BOSS1_NAME

} // namespace

Boss1* Boss1::Create()
{
    return new Boss1();
}

Boss1::Boss1() : Boss(BossTraits::Melee(1, 2, true))
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss1::makeDeathCallback()
{
    return Utils::MakeCallback<Boss1>(this, &Boss1::onDeadSequenceEnd);
}

const Utils::String& Boss1::buildStates()
{
    const BossRecord& single = *m_records[SINGLE];
    const BossRecord& series = *m_records[SERIES];
    addState(RUN(), new AState(callback(&Boss1::onRunPeriod), callback(&Boss1::onRunTick), RUN_PERIOD));
    addState(BEFORE_ATTACK(), new AState(callback(&Boss1::onBeforeAttackPeriod), callback(&Boss1::onBeforeAttackTick),
                                         single.getParameter(COL_WIND_UP)));
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss1::onBeforeAttack1Period),
                                          callback(&Boss1::onBeforeAttack1Tick), series.getParameter(COL_WIND_UP)));
    AState* const attack = new AState(callback(&Boss1::onAttackPeriod), callback(&Boss1::onAttackTick),
                                      single.getParameter(COL_DASH_TIME));
    attack->setEvent(callback(&Boss1::onAttackStrike), single.getParameter(COL_STRIKE_TIME));
    addState(ATTACK(), attack);
    addState(ATTACK1(), new AState(callback(&Boss1::onAttack1Period), callback(&Boss1::onAttack1Tick),
                                   series.getParameter(COL_DASH_TIME)));
    addState(STAY(), new AState(callback(&Boss1::onStayPeriod), callback(&Boss1::onStayTick),
                                single.getParameter(COL_REST)));
    addState(STAY1(), new AState(callback(&Boss1::onStayPeriod), callback(&Boss1::onStay1Tick),
                                 series.getParameter(COL_REST)));
    addState(STOP(), new AState(callback(&Boss1::onStopPeriod), callback(&Boss1::onStopTick), STOP_TIME));
    addState(DeadState(), new AState(callback(&Boss1::onDeadPeriod), nullptr, DEAD_PERIOD));
    return STOP();
}

void Boss1::update(float)
{
    touchDamage();
    keepBar();
    moveColliders();
}

void Boss1::stand()
{
    setBodyVelocity(Math::Vector3::ZERO);
}

// ---- patrol --------------------------------------------------------------------------

void Boss1::onRunPeriod(bool)
{
    playSkin(MOVE_ANIMATION(), true);
}

void Boss1::onRunTick(float)
{
    patrol();
    if (HeroData::getInstance()->m_nCurrentHP == 0 || !heroInReach(m_records[SINGLE]->getParameter(COL_REACH)))
        return;
    // Turning to the hero asks no probe: a dash towards a wall stops there.
    Math::Vector3 hero;
    if (getHeroPosition(hero)) {
        const float x = bodyPosition().x;
        if (x < hero.x && m_nFacing != FACING_RIGHT)
            faceRight();
        else if (x > hero.x && m_nFacing != FACING_LEFT)
            faceLeft();
    }
    changeState(Utils::Random::RangeInt(0, 1) == 1 ? BEFORE_ATTACK() : BEFORE_ATTACK1());
}

void Boss1::patrol()
{
    if (m_nFacing == FACING_LEFT) {
        if (!probeLeft())
            faceRight();
    } else if (!probeRight()) {
        faceLeft();
    }
    Math::Vector3 velocity = bodyVelocity();
    const float fSpeed = m_records[SINGLE]->m_fSpeed;
    velocity.x = m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed;
    setBodyVelocity(velocity);
}

// ---- single dash -----------------------------------------------------------------------

void Boss1::onBeforeAttackPeriod(bool)
{
    playSkin(WIND_UP_ANIMATION(), false);
    stand();
}

void Boss1::onBeforeAttackTick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK());
}

void Boss1::onAttackPeriod(bool)
{
    restartSkin(DASH_ANIMATION(), false);
}

void Boss1::onAttackTick(float)
{
    dash(SINGLE);
    if (stateTimeIsUp())
        changeState(STAY());
}

void Boss1::onAttackStrike()
{
    meleeHit(facingCollider());
}

void Boss1::dash(u32 nRow)
{
    const float fSpeed = m_records[nRow]->getParameter(COL_DASH_SPEED);
    setBodyVelocity(Math::Vector3(m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed, 0.0f, 0.0f));
    if (!probeFacing())
        stand();
}

// ---- dash series --------------------------------------------------------------------------

void Boss1::onBeforeAttack1Period(bool)
{
    playSkin(SERIES_WIND_UP_ANIMATION(), false);
    stand();
}

void Boss1::onBeforeAttack1Tick(float)
{
    if (!stateTimeIsUp())
        return;
    m_nRepeat = periodCount(m_records[SERIES]->getParameter(COL_PERIODS), "dash series");
    changeState(ATTACK1());
}

void Boss1::onAttack1Period(bool)
{
    restartSkin(SERIES_DASH_ANIMATION(), false);
}

void Boss1::onAttack1Tick(float)
{
    dash(SERIES);
    meleeHit(facingCollider());
    if (!stateTimeIsUp())
        return;
    if (--m_nRepeat <= 0)
        changeState(STAY1());
}

// ---- rest -----------------------------------------------------------------------------------

void Boss1::onStayPeriod(bool)
{
    playSkin(STAY(), true);
    stand();
}

void Boss1::onStayTick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss1::onStay1Tick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss1::onStopPeriod(bool)
{
    playSkin(STAY(), true);
}

void Boss1::onStopTick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss1::onDeadPeriod(bool)
{
    playSkin(STAY(), true);
}

} // namespace Vozurur
