#include "Vozurur/Bosses/voz_Boss4.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RayCast.h"
#include "Game/StagePlacement.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace Vozurur {

namespace {

// Row 0: patrol and the charge; row 1: the throw and the rise; row 2: the sprint.
const u32 PATROL = 0, THROW = 1, SPRINT = 2;
const u32 COL_REACH = 13, COL_WIND_UP = 14, COL_CHARGE_SPEED = 15, COL_CHARGE_TIME = 16, COL_CHARGES = 18;
const u32 COL_THROW_TIME = 17, COL_RISE_SPEED = 18;
const u32 COL_SPRINT_WIND_UP = 14, COL_SPRINT_TIME = 16;

#define VOZ_BOSS4_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS4_NAME(STOP, "stop")
VOZ_BOSS4_NAME(RUN, "run")
VOZ_BOSS4_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS4_NAME(ATTACK1, "attack1")
VOZ_BOSS4_NAME(BEFORE_ATTACK2, "beforeattack2")
VOZ_BOSS4_NAME(ATTACK2, "attack2")
VOZ_BOSS4_NAME(BEFORE_ATTACK3, "beforeattack3")
VOZ_BOSS4_NAME(ATTACK3, "attack3")
VOZ_BOSS4_NAME(STAY_ANIMATION, "stay")
VOZ_BOSS4_NAME(MOVE_ANIMATION, "move")
VOZ_BOSS4_NAME(CHARGE_WIND_UP_ANIMATION, "act1")
VOZ_BOSS4_NAME(TURN_ANIMATION, "atc1")
VOZ_BOSS4_NAME(SPRINT_WIND_UP_ANIMATION, "act3")
VOZ_BOSS4_NAME(LEFT_END, "point1")
VOZ_BOSS4_NAME(RIGHT_END, "point")
VOZ_BOSS4_NAME(SHOW_SEQUENCE, "onshow")
#undef VOZ_BOSS4_NAME

} // namespace

Boss4* Boss4::Create()
{
    return new Boss4();
}

Boss4::Boss4() : Boss(BossTraits::Melee(4, 3, true))
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss4::makeDeathCallback()
{
    return Utils::MakeCallback<Boss4>(this, &Boss4::onDeadSequenceEnd);
}

const Utils::String& Boss4::buildStates()
{
    const BossRecord& patrolRow = *m_records[PATROL];
    const BossRecord& throwRow = *m_records[THROW];
    const BossRecord& sprintRow = *m_records[SPRINT];
    addState(STOP(), new AState(callback(&Boss4::onStopPeriod), callback(&Boss4::onStopTick), STOP_TIME));
    addState(RUN(), new AState(callback(&Boss4::onRunPeriod), callback(&Boss4::onRunTick), RUN_PERIOD));
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss4::onBeforeAttack1Period),
                                          callback(&Boss4::onBeforeAttack1Tick), patrolRow.getParameter(COL_WIND_UP)));
    addState(ATTACK1(), new AState(callback(&Boss4::onAttack1Period), callback(&Boss4::onAttack1Tick),
                                   patrolRow.getParameter(COL_CHARGE_TIME)));
    addState(BEFORE_ATTACK2(), new AState(callback(&Boss4::onBeforeAttack2Period),
                                          callback(&Boss4::onBeforeAttack2Tick), TURN_TIME));
    addState(ATTACK2(), new AState(callback(&Boss4::onAttack2Period), callback(&Boss4::onAttack2Tick),
                                   throwRow.getParameter(COL_THROW_TIME)));
    addState(BEFORE_ATTACK3(), new AState(callback(&Boss4::onBeforeAttack3Period),
                                          callback(&Boss4::onBeforeAttack3Tick),
                                          sprintRow.getParameter(COL_SPRINT_WIND_UP)));
    addState(ATTACK3(), new AState(callback(&Boss4::onAttack3Period), callback(&Boss4::onAttack3Tick),
                                   sprintRow.getParameter(COL_SPRINT_TIME)));
    addState(DeadState(), new AState(callback(&Boss4::onDeadPeriod), nullptr, DEAD_PERIOD));
    return STOP();
}

void Boss4::update(float)
{
    touchDamage();
    keepBar();
    moveColliders();
}

void Boss4::stand()
{
    setBodyVelocity(Math::Vector3::ZERO);
}

// ---- probes ---------------------------------------------------------------------------

bool Boss4::canMoveLeft()
{
    return wallFree(false);
}

bool Boss4::canMoveRight()
{
    return wallFree(true);
}

bool Boss4::wallFree(bool bRight)
{
    Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device || !m_pCharacter)
        return true;
    const Math::Vector3 p = bodyPosition();
    const float x = p.x + (bRight ? m_rcProbe.right : m_rcProbe.left);
    const float y = ((p.y + m_rcProbe.bottom) + (p.y + m_rcProbe.top)) / 2.0f;
    const float fEnd = bRight ? x + m_vProbeReach.x : x - m_vProbeReach.x;
    // Only solid walls stop it: one-way platforms and bodies are passed.
    // The result belongs to the device until its next cast: read at once.
    Phys::RayCast* result = nullptr;
    device->RayCast(Math::Vector3(x, y, 0.0f), Math::Vector3(fEnd, y, 0.0f), result);
    for (u32 i = 0, n = result ? result->GetHitCount() : 0; i < n; ++i)
        if (SurfaceTypeOf(result->GetHit(i).body) == SURFACE_GROUND)
            return false;
    return true;
}

void Boss4::turnAtWall()
{
    if (m_nFacing == FACING_RIGHT) {
        if (!canMoveRight())
            faceLeft();
    } else if (!canMoveLeft()) {
        faceRight();
    }
}

void Boss4::walk(float fSpeed)
{
    Math::Vector3 velocity = bodyVelocity();
    velocity.x = m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed;
    setBodyVelocity(velocity);
}

// ---- patrol ---------------------------------------------------------------------------------

bool Boss4::endX(bool bRight, float& fX)
{
    Math::Vector3 end;
    if (!findWaypoint(bRight ? RIGHT_END() : LEFT_END(), end)) {
        if (firstReport(bRight ? FAULT_RIGHT_END : FAULT_LEFT_END))
            Utils::LogError("Boss4: the level has no \"%s\" on layer 1; its patrol has no end there.",
                            bRight ? RIGHT_END().c_str() : LEFT_END().c_str());
        return false;
    }
    fX = end.x * unitScale();
    return true;
}

void Boss4::patrol()
{
    turnAtWall();
    walk(m_records[PATROL]->m_fSpeed);

    const float bx = bodyPosition().x;
    float fEnd = 0.0f;
    if (m_nFacing == FACING_LEFT && endX(false, fEnd) && bx < fEnd) {
        m_nTurnRequest = TURN_AT_LEFT_END;
        changeState(BEFORE_ATTACK2());
        return;
    }
    if (m_nFacing == FACING_RIGHT && endX(true, fEnd) && bx > fEnd) {
        m_nTurnRequest = TURN_AT_RIGHT_END;
        changeState(BEFORE_ATTACK2());
        return;
    }

    // A hero behind it, or level with it, is walked past.
    Math::Vector3 hero;
    if (!heroInReach(m_records[PATROL]->getParameter(COL_REACH)) || !getHeroPosition(hero))
        return;
    if ((bx < hero.x && m_nFacing == FACING_RIGHT) || (bx > hero.x && m_nFacing == FACING_LEFT))
        changeState(BEFORE_ATTACK1());
}

void Boss4::onStopPeriod(bool)
{
    playSkin(STAY_ANIMATION(), true);
    stand();
}

void Boss4::onStopTick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss4::onRunPeriod(bool)
{
    playSkin(MOVE_ANIMATION(), true);
}

void Boss4::onRunTick(float)
{
    patrol();
}

// ---- the charge -------------------------------------------------------------------------------

void Boss4::onBeforeAttack1Period(bool)
{
    playSkin(CHARGE_WIND_UP_ANIMATION(), true);
    stand();
}

void Boss4::onBeforeAttack1Tick(float)
{
    if (!stateTimeIsUp())
        return;
    // Counted down before it is tested: a count below 1 would never end.
    m_nChargeCount = u32(periodCount(m_records[PATROL]->getParameter(COL_CHARGES), "charge count"));
    changeState(ATTACK1());
}

void Boss4::onAttack1Period(bool)
{
    restartSkin(ATTACK1(), false);
}

void Boss4::onAttack1Tick(float)
{
    charge();
    if (!stateTimeIsUp())
        return;
    // Not the last: the period ends and the next charge begins in the same state.
    if (--m_nChargeCount == 0)
        changeState(RUN());
}

void Boss4::charge()
{
    const float fSpeed = m_records[PATROL]->getParameter(COL_CHARGE_SPEED);
    setBodyVelocity(Math::Vector3(m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed, 0.0f, 0.0f));
    // At a wall it stands; the charge's time runs on and it still strikes.
    if (!canMoveFacing())
        stand();
    meleeHit(facingCollider());
}

// ---- turn, throw, rise, sprint ---------------------------------------------------------------------

void Boss4::onBeforeAttack2Period(bool)
{
    playSkin(TURN_ANIMATION(), false);
    stand();
    if (m_nTurnRequest == TURN_AT_LEFT_END) {
        if (m_nFacing == FACING_LEFT)
            faceRight();
    } else if (m_nFacing == FACING_RIGHT) {
        faceLeft();
    }
}

void Boss4::onBeforeAttack2Tick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK2());
}

void Boss4::onAttack2Period(bool)
{
    restartSkin(ATTACK2(), true);
    throwObject();
}

void Boss4::onAttack2Tick(float)
{
    setBodyVelocity(Math::Vector3(0.0f, m_records[THROW]->getParameter(COL_RISE_SPEED), 0.0f));
    if (stateTimeIsUp())
        changeState(BEFORE_ATTACK3());
}

void Boss4::throwObject()
{
    if (m_bThrowFailed)
        return;
    // It flies, falls or bursts as its own file says; it goes when "onshow" ends.
    Core::GameObject* const thrown = SpawnProjectile(m_records[THROW]->m_ArrowFile, skinCentre());
    if (!thrown) {
        m_bThrowFailed = true; // logged where it was made
        return;
    }
    const Core::CutScene* const cutScene = thrown->getCutScene();
    if (!cutScene || !cutScene->getAnimation(SHOW_SEQUENCE()))
        m_bThrowFailed = true; // released at the end of the frame, logged
    PlayAndRelease(*thrown, SHOW_SEQUENCE());
}

void Boss4::onBeforeAttack3Period(bool)
{
    playSkin(SPRINT_WIND_UP_ANIMATION(), true);
    stand();
}

void Boss4::onBeforeAttack3Tick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK3());
}

void Boss4::onAttack3Period(bool)
{
    restartSkin(ATTACK3(), true);
}

void Boss4::onAttack3Tick(float)
{
    turnAtWall();
    walk(m_records[SPRINT]->m_fSpeed);
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss4::onDeadPeriod(bool)
{
    playSkin(STAY_ANIMATION(), true);
}

} // namespace Vozurur
