#include "Vozurur/Bosses/voz_Boss3.h"

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/phys_Character.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Stage/voz_Arrow.h"

namespace Vozurur {

namespace {

// Row 0: walking, reach and the lunge; row 1: the shot; row 2: the charge.
const u32 LUNGE = 0, SHOT = 1, CHARGE = 2;
const u32 COL_REACH = 13, COL_WIND_UP = 14, COL_DASH_SPEED = 15, COL_PERIOD = 16, COL_PERIODS = 18;
const u32 COL_SHOT_SPEED = 15, COL_SHOT_STATE = 17, COL_SHOT_TIME = 18;
const float HALF_TURN = 3.14159265f;

#define VOZ_BOSS3_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS3_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS3_NAME(BEFORE_ATTACK3, "beforeattack3")
VOZ_BOSS3_NAME(RUN_POINT1, "runpoint1")
VOZ_BOSS3_NAME(RUN_POINT2, "runpoint2")
VOZ_BOSS3_NAME(GO_POINT1, "gopoint1")
VOZ_BOSS3_NAME(GO_POINT2, "gopoint2")
VOZ_BOSS3_NAME(ATTACK1, "attack1")
VOZ_BOSS3_NAME(ATTACK2, "attack2")
VOZ_BOSS3_NAME(ATTACK3, "attack3")
VOZ_BOSS3_NAME(STAY, "stay")
VOZ_BOSS3_NAME(STOP, "stop")
VOZ_BOSS3_NAME(MOVE_ANIMATION, "move")
VOZ_BOSS3_NAME(LUNGE_WIND_UP_ANIMATION, "atc1")
VOZ_BOSS3_NAME(CHARGE_WIND_UP_ANIMATION, "atc3")
VOZ_BOSS3_NAME(POINT1, "point1")
VOZ_BOSS3_NAME(POINT2, "point2")
VOZ_BOSS3_NAME(TURN_NODE, "all")
#undef VOZ_BOSS3_NAME

const Utils::String& PostName(u32 nSide)
{
    return nSide == Boss3::SIDE_POINT2 ? POINT2() : POINT1();
}

} // namespace

Boss3* Boss3::Create()
{
    return new Boss3();
}

Boss3::Boss3() : Boss(BossTraits::Melee(3, 3, false))
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss3::makeDeathCallback()
{
    return Utils::MakeCallback<Boss3>(this, &Boss3::onDeadSequenceEnd);
}

const Utils::String& Boss3::buildStates()
{
    const BossRecord& lunge = *m_records[LUNGE];
    const BossRecord& shot = *m_records[SHOT];
    const BossRecord& charge = *m_records[CHARGE];
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss3::onBeforeAttack1Period),
                                          callback(&Boss3::onBeforeAttack1Tick), lunge.getParameter(COL_WIND_UP)));
    addState(BEFORE_ATTACK3(), new AState(callback(&Boss3::onBeforeAttack3Period),
                                          callback(&Boss3::onBeforeAttack3Tick), charge.getParameter(COL_WIND_UP)));
    addState(RUN_POINT1(), new AState(callback(&Boss3::onWalkPeriod), callback(&Boss3::onRunPoint1Tick), WALK_PERIOD));
    addState(RUN_POINT2(), new AState(callback(&Boss3::onWalkPeriod), callback(&Boss3::onRunPoint2Tick), WALK_PERIOD));
    addState(GO_POINT1(), new AState(callback(&Boss3::onGoPoint1Period), callback(&Boss3::onGoPoint1Tick), WALK_PERIOD));
    addState(GO_POINT2(), new AState(callback(&Boss3::onGoPoint2Period), callback(&Boss3::onGoPoint2Tick), WALK_PERIOD));
    addState(ATTACK1(), new AState(callback(&Boss3::onAttack1Period), callback(&Boss3::onAttack1Tick),
                                   lunge.getParameter(COL_PERIOD)));
    AState* const attack2 = new AState(callback(&Boss3::onAttack2Period), callback(&Boss3::onAttack2Tick),
                                       shot.getParameter(COL_SHOT_STATE));
    attack2->setEvent(callback(&Boss3::onShot), shot.getParameter(COL_SHOT_TIME));
    addState(ATTACK2(), attack2);
    addState(ATTACK3(), new AState(callback(&Boss3::onAttack3Period), callback(&Boss3::onAttack3Tick),
                                   charge.getParameter(COL_PERIOD)));
    addState(STAY(), new AState(callback(&Boss3::onStayPeriod), callback(&Boss3::onStayTick), STAY_TIME));
    addState(STOP(), new AState(callback(&Boss3::onStayPeriod), callback(&Boss3::onStopTick), STOP_TIME));
    addState(DeadState(), new AState(callback(&Boss3::onStayPeriod), nullptr, DEAD_PERIOD));
    return STOP();
}

void Boss3::update(float)
{
    touchDamage();
    keepBar();
    moveColliders();
}

// ---- walking and pacing -------------------------------------------------------------

void Boss3::walk(u32 nFacing)
{
    Math::Vector3 velocity = bodyVelocity();
    const float fSpeed = m_records[LUNGE]->m_fSpeed;
    velocity.x = nFacing == FACING_RIGHT ? fSpeed : -fSpeed;
    setBodyVelocity(velocity);
}

bool Boss3::postX(u32 nSide, float& fX)
{
    Math::Vector3 post;
    if (!findWaypoint(PostName(nSide), post)) {
        if (firstReport(nSide == SIDE_POINT2 ? FAULT_POINT2 : FAULT_POINT1))
            Utils::LogError("Boss3: the level has no \"%s\" on layer 1; the boss paces wherever it stands.",
                            PostName(nSide).c_str());
        return false;
    }
    fX = post.x * unitScale();
    return true;
}

void Boss3::goTo(u32 nSide)
{
    walk(m_nFacing);
    // It does not turn to walk: a post behind it is reached at once.
    float p = 0.0f;
    const float bx = bodyPosition().x;
    if (!postX(nSide, p) || (m_nFacing == FACING_RIGHT && bx > p) || (m_nFacing == FACING_LEFT && bx < p))
        changeState(nSide == SIDE_POINT2 ? RUN_POINT2() : RUN_POINT1());
}

void Boss3::pace(u32 nSide, float fFrameTime)
{
    m_fPaceTime += fFrameTime;
    const u32 nFacing = m_nFacing;
    const float bx = bodyPosition().x;
    float p = 0.0f;
    // The band lies on the post's outer side; the figure is not turned.
    if (postX(nSide, p)) {
        const float fLow = nSide == SIDE_POINT2 ? p : p - PACE_BAND;
        const float fHigh = nSide == SIDE_POINT2 ? p + PACE_BAND : p;
        if (m_nFacing == FACING_RIGHT && bx > fHigh)
            m_nFacing = FACING_LEFT;
        else if (m_nFacing == FACING_LEFT && bx < fLow)
            m_nFacing = FACING_RIGHT;
    }
    // A flip takes effect from the next frame.
    walk(nFacing);
    if (m_fPaceTime >= PACE_LIMIT) {
        changeState(ATTACK2());
        return;
    }
    if (!heroInReach(m_records[LUNGE]->getParameter(COL_REACH)))
        return;
    Math::Vector3 hero;
    if (!getHeroPosition(hero))
        return;
    // Only towards the guarded side, whichever way it is pacing.
    if ((bx < hero.x && m_nSide == SIDE_POINT2) || (bx > hero.x && m_nSide == SIDE_POINT1))
        changeState(BEFORE_ATTACK1());
}

void Boss3::onWalkPeriod(bool)
{
    playSkin(MOVE_ANIMATION(), true);
}

void Boss3::onGoPoint1Period(bool)
{
    playSkin(MOVE_ANIMATION(), true);
    m_fPaceTime = 0.0f;
    m_nSide = SIDE_POINT1;
}

void Boss3::onGoPoint2Period(bool)
{
    playSkin(MOVE_ANIMATION(), true);
    m_fPaceTime = 0.0f;
    m_nSide = SIDE_POINT2;
}

void Boss3::onGoPoint1Tick(float)
{
    goTo(SIDE_POINT1);
}

void Boss3::onGoPoint2Tick(float)
{
    goTo(SIDE_POINT2);
}

void Boss3::onRunPoint1Tick(float fFrameTime)
{
    pace(SIDE_POINT1, fFrameTime);
}

void Boss3::onRunPoint2Tick(float fFrameTime)
{
    pace(SIDE_POINT2, fFrameTime);
}

// ---- the dash series ----------------------------------------------------------------------

void Boss3::onBeforeAttack1Period(bool)
{
    playSkin(LUNGE_WIND_UP_ANIMATION(), false);
    setBodyVelocity(Math::Vector3::ZERO);
}

void Boss3::onBeforeAttack1Tick(float)
{
    if (!stateTimeIsUp())
        return;
    m_nRepeat = periodCount(m_records[LUNGE]->getParameter(COL_PERIODS), "lunge series");
    changeState(ATTACK1());
}

void Boss3::onBeforeAttack3Period(bool)
{
    restartSkin(CHARGE_WIND_UP_ANIMATION(), false);
}

void Boss3::onBeforeAttack3Tick(float)
{
    if (!stateTimeIsUp())
        return;
    m_nRepeat = periodCount(m_records[CHARGE]->getParameter(COL_PERIODS), "dash series");
    changeState(ATTACK3());
}

bool Boss3::dashSeries(u32 nRow)
{
    // No probes: the guarded side is dashed along whatever lies there.
    const float fSpeed = m_records[nRow]->getParameter(COL_DASH_SPEED);
    setBodyVelocity(Math::Vector3(m_nSide == SIDE_POINT2 ? fSpeed : -fSpeed, 0.0f, 0.0f));
    meleeHit(m_nSide == SIDE_POINT2 ? m_pAttackR : m_pAttackL);
    if (!stateTimeIsUp())
        return false;
    return --m_nRepeat <= 0;
}

void Boss3::onAttack1Period(bool)
{
    restartSkin(ATTACK1(), false);
}

void Boss3::onAttack1Tick(float)
{
    // Back to pacing with the pace time it had.
    if (dashSeries(LUNGE))
        changeState(m_nSide == SIDE_POINT2 ? RUN_POINT2() : RUN_POINT1());
}

void Boss3::onAttack3Period(bool)
{
    restartSkin(ATTACK3(), false);
}

void Boss3::onAttack3Tick(float)
{
    if (!dashSeries(CHARGE))
        return;
    if (m_nSide == SIDE_POINT2) {
        faceLeft();
        changeState(GO_POINT1());
    } else {
        faceRight();
        changeState(GO_POINT2());
    }
}

// ---- the shot and the rests -----------------------------------------------------------------

void Boss3::onAttack2Period(bool)
{
    restartSkin(ATTACK2(), false);
}

void Boss3::onAttack2Tick(float)
{
    if (stateTimeIsUp())
        changeState(STAY());
}

void Boss3::onShot()
{
    const Core::GameObject* const owner = object();
    if (!owner)
        return;
    const bool bRight = m_nSide == SIDE_POINT2;
    const float fSpeed = m_records[SHOT]->getParameter(COL_SHOT_SPEED);
    const Math::Vector3 position = owner->getPosition() + Math::Vector3(bRight ? SHOT_X : -SHOT_X, SHOT_Y, 0.0f);
    Arrow* const arrow = shoot(SHOT, position, Math::Vector3(bRight ? fSpeed : -fSpeed, 0.0f, 0.0f));
    if (!arrow || !bRight)
        return;
    // Drawn flying left: turned to fly right.
    const Core::GameObject* const shot = dynamic_cast<Core::GameObject*>(arrow->getOwner());
    Core::Node* const turn = shot ? shot->findNode(TURN_NODE()) : nullptr;
    if (!turn) {
        if (firstReport(FAULT_SHOT_TURN))
            Utils::LogError("Boss3: its shot [%s] has no node \"all\"; it is not turned.",
                            m_records[SHOT]->m_ArrowFile.c_str());
        return;
    }
    turn->setOrientation(Math::Quaternion(HALF_TURN, Math::Vector3(0.0f, 1.0f, 0.0f)));
    turn->markTransformDirty();
}

void Boss3::onStayPeriod(bool)
{
    playSkin(STAY(), true);
}

void Boss3::onStayTick(float)
{
    if (stateTimeIsUp())
        changeState(BEFORE_ATTACK3());
}

void Boss3::onStopTick(float)
{
    if (stateTimeIsUp())
        changeState(GO_POINT1());
}

} // namespace Vozurur
