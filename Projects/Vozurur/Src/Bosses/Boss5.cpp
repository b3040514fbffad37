#include "Vozurur/Bosses/voz_Boss5.h"

#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

namespace {

// Row 0: the volley; row 1: the dashes (column 12, unscaled, the dash time).
const u32 VOLLEY = 0, DASH = 1;
const u32 COL_ARROW_SPEED = 15, COL_SHOTS = 16, COL_SHOT_INTERVAL = 17;

#define VOZ_BOSS5_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS5_NAME(STOP, "stop")
VOZ_BOSS5_NAME(GOPOINT, "gopoint")
VOZ_BOSS5_NAME(BEFORE_ATTACK, "beforeattack")
VOZ_BOSS5_NAME(ATTACK, "attack")
VOZ_BOSS5_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS5_NAME(ATTACK1, "attack1")
VOZ_BOSS5_NAME(STAY_ANIMATION, "stay")
VOZ_BOSS5_NAME(MOVE_ANIMATION, "move")
VOZ_BOSS5_NAME(AIM_ANIMATION, "atc1")
VOZ_BOSS5_NAME(SHOT_ANIMATION, "attack1")
VOZ_BOSS5_NAME(DASH_ANIMATION, "attack2")
#undef VOZ_BOSS5_NAME

} // namespace

Boss5* Boss5::Create()
{
    return new Boss5();
}

Boss5::Boss5() : Boss([] {
        BossTraits traits;
        traits.m_nNumber = 5;
        traits.m_Body = BossTraits::BODY_COLLIDER;
        traits.m_nRows = 2;
        traits.m_bRawSpeed = true;
        traits.m_LeftCollider = "atk1";
        return traits;
    }())
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss5::makeDeathCallback()
{
    return Utils::MakeCallback<Boss5>(this, &Boss5::onDeadSequenceEnd);
}

bool Boss5::canStart()
{
    // Both divide every dash's way.
    const float fDashTime = m_records[DASH]->m_fSpeed;
    if (!(fDashTime > 0.0f)) {
        Utils::LogError("Boss5: a dash time of %g s (row 1, column 12) cannot be run; the boss stays inert.",
                        double(fDashTime));
        return false;
    }
    if (!(unitScale() > 0.0f)) {
        Utils::LogError("Boss5: the physics device has no unit scale; the boss stays inert.");
        return false;
    }
    return true;
}

const Utils::String& Boss5::buildStates()
{
    const BossRecord& volley = *m_records[VOLLEY];
    const float fShots = volley.getParameter(COL_SHOTS);
    const float fInterval = volley.getParameter(COL_SHOT_INTERVAL);
    addState(STOP(), new AState(callback(&Boss5::onStopPeriod), callback(&Boss5::onStopTick), STOP_TIME));
    addState(GOPOINT(), new AState(callback(&Boss5::onGlidePeriod), callback(&Boss5::onGlideTick), GLIDE_TIME));
    addState(BEFORE_ATTACK(), new AState(callback(&Boss5::onAimPeriod), callback(&Boss5::onAimTick), AIM_TIME));
    addState(ATTACK(), new AState(callback(&Boss5::onVolleyPeriod), callback(&Boss5::onVolleyTick),
                                  (fShots - 1.0f) * fInterval + fInterval / 2.0f));
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss5::onDashWindUpPeriod), callback(&Boss5::onDashWindUpTick),
                                          DASH_WIND_UP));
    addState(ATTACK1(), new AState(callback(&Boss5::onDashPeriod), callback(&Boss5::onDashTick),
                                   m_records[DASH]->m_fSpeed));
    addState(DeadState(), new AState(callback(&Boss5::onDeadPeriod), nullptr, DEAD_PERIOD));
    return STOP();
}

void Boss5::update(float)
{
    touchDamage();
    keepBar();
    turnToHero();
    moveColliders();
}

bool Boss5::headFor(i32 nPoint, float fTime)
{
    Math::Vector3 point;
    if (!findWaypoint(Utils::String::Format("point%d", nPoint), point)) {
        if (!m_bPointReported)
            Utils::LogError("Boss5: the stage has no \"point%d\"; the boss stays where it is.", nPoint);
        m_bPointReported = true;
        m_vMoveVelocity = Math::Vector3::ZERO;
        return false;
    }
    m_vMoveVelocity = (point * unitScale() - bodyPosition()) / fTime;
    return true;
}

// ---- rest and glide ---------------------------------------------------------------

void Boss5::onStopPeriod(bool)
{
    playSkin(STAY_ANIMATION(), true);
}

void Boss5::onStopTick(float)
{
    if (stateTimeIsUp())
        changeState(GOPOINT());
}

void Boss5::onGlidePeriod(bool)
{
    restartSkin(MOVE_ANIMATION(), true);
    headFor(Utils::Random::RangeInt(FIRST_GLIDE_POINT, LAST_GLIDE_POINT), GLIDE_TIME);
}

void Boss5::onGlideTick(float fFrameTime)
{
    moveBy(m_vMoveVelocity, fFrameTime);
    if (stateTimeIsUp())
        changeState(BEFORE_ATTACK());
}

// ---- volley -------------------------------------------------------------------------

void Boss5::onAimPeriod(bool)
{
    playSkin(AIM_ANIMATION(), false);
}

void Boss5::onAimTick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK());
}

void Boss5::onVolleyPeriod(bool)
{
    restartSkin(SHOT_ANIMATION(), false);
    m_fShotTimer = 0.0f;
    shootArrow();
}

void Boss5::onVolleyTick(float fFrameTime)
{
    m_fShotTimer += fFrameTime;
    if (m_fShotTimer >= m_records[VOLLEY]->getParameter(COL_SHOT_INTERVAL)) {
        restartSkin(SHOT_ANIMATION(), false);
        shootArrow();
        m_fShotTimer = 0.0f;
    }
    if (stateTimeIsUp())
        changeState(BEFORE_ATTACK1());
}

void Boss5::shootArrow()
{
    const Math::Vector3 centre = skinCentre();
    shoot(VOLLEY, centre, aimAtHero(centre, m_records[VOLLEY]->getParameter(COL_ARROW_SPEED)));
}

// ---- dashes -------------------------------------------------------------------------

void Boss5::onDashWindUpPeriod(bool)
{
    playSkin(STAY_ANIMATION(), true);
    m_nDashCount = DASHES;
}

void Boss5::onDashWindUpTick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK1());
}

void Boss5::onDashPeriod(bool)
{
    playSkin(DASH_ANIMATION(), true);
    i32 nPoint = Utils::Random::RangeInt(FIRST_DASH_POINT, LAST_DASH_POINT);
    if (u32(nPoint) == m_nLastPoint)
        nPoint = nPoint == LAST_DASH_POINT ? LAST_DASH_POINT - 1 : nPoint + 1;
    m_nLastPoint = u32(nPoint);
    headFor(nPoint, m_records[DASH]->m_fSpeed);
    if (m_nDashCount > 0)
        --m_nDashCount;
}

void Boss5::onDashTick(float fFrameTime)
{
    moveBy(m_vMoveVelocity, fFrameTime);
    meleeHit(m_pAttackL);
    // Not 0: the period ends and its action starts the next dash.
    if (stateTimeIsUp() && m_nDashCount == 0)
        changeState(GOPOINT());
}

void Boss5::onDeadPeriod(bool)
{
    playSkin(STAY_ANIMATION(), true);
}

} // namespace Vozurur
