#include "Vozurur/Bosses/voz_Boss2.h"

#include <cmath>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Stage/voz_Arrow.h"

namespace Vozurur {

namespace {

// Row 0: the aimed volley; row 1: the second volley's arrows and length;
// row 2: the burst.
const u32 VOLLEY = 0, VOLLEY1 = 1, BURST = 2;
const u32 COL_SPEED = 15, COL_SHOTS = 16, COL_INTERVAL = 17;
const i32 CHOICE_MAX = 30, CHOICE_FIRST_MAX = 10, CHOICE_SECOND_MAX = 20;
const float MIN_AIM_LENGTH = 1e-8f;

#define VOZ_BOSS2_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS2_NAME(IDLE, "idle")
VOZ_BOSS2_NAME(MOVE_DONE, "movedone")
VOZ_BOSS2_NAME(BEFORE_ATTACK, "beforeattack")
VOZ_BOSS2_NAME(ATTACK, "attack")
VOZ_BOSS2_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS2_NAME(ATTACK1, "attack1")
VOZ_BOSS2_NAME(BEFORE_ATTACK2, "beforeattack2")
VOZ_BOSS2_NAME(ATTACK2, "attack2")
VOZ_BOSS2_NAME(STAY, "stay")
VOZ_BOSS2_NAME(MOVE, "move")
VOZ_BOSS2_NAME(WIND_UP_ANIMATION, "atc1")
VOZ_BOSS2_NAME(WIND_UP2_ANIMATION, "atc2")
VOZ_BOSS2_NAME(SHOT_ANIMATION, "attack1")
VOZ_BOSS2_NAME(VOLLEY1_ANIMATION, "attack2")
VOZ_BOSS2_NAME(BURST_ANIMATION, "attack3")
VOZ_BOSS2_NAME(CLOSE_SEQUENCE, "onclose")
VOZ_BOSS2_NAME(SHOW_SEQUENCE, "onshow")
VOZ_BOSS2_NAME(EYE_NODE, "#eye")
#undef VOZ_BOSS2_NAME

// An attack of N shots T apart ends half an interval after the last.
float AttackDuration(const BossRecord& record)
{
    const float fInterval = record.getParameter(COL_INTERVAL);
    return (record.getParameter(COL_SHOTS) - 1.0f) * fInterval + fInterval / 2.0f;
}

} // namespace

Boss2* Boss2::Create()
{
    return new Boss2();
}

Boss2::Boss2() : Boss([] {
        BossTraits traits;
        traits.m_nNumber = 2;
        traits.m_Body = BossTraits::BODY_COLLIDER;
        traits.m_nRows = 3;
        return traits;
    }())
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss2::makeDeathCallback()
{
    return Utils::MakeCallback<Boss2>(this, &Boss2::onDeadSequenceEnd);
}

const Utils::String& Boss2::buildStates()
{
    addState(IDLE(), new AState(callback(&Boss2::onIdlePeriod), callback(&Boss2::onIdleTick), IDLE_TIME));
    addState(MOVE_DONE(),
             new AState(callback(&Boss2::onIdlePeriod), callback(&Boss2::onMoveDoneTick), MOVE_DONE_TIME));
    addState(BEFORE_ATTACK(), new AState(callback(&Boss2::onBeforeAttackPeriod),
                                         callback(&Boss2::onBeforeAttackTick), WIND_UP_TIME));
    addState(ATTACK(), new AState(callback(&Boss2::onAttackPeriod), callback(&Boss2::onAttackTick),
                                  AttackDuration(*m_records[VOLLEY])));
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss2::onBeforeAttack1Period),
                                          callback(&Boss2::onBeforeAttack1Tick), WIND_UP_TIME));
    addState(ATTACK1(), new AState(callback(&Boss2::onAttack1Period), callback(&Boss2::onAttack1Tick),
                                   AttackDuration(*m_records[VOLLEY1])));
    addState(BEFORE_ATTACK2(), new AState(callback(&Boss2::onBeforeAttack1Period),
                                          callback(&Boss2::onBeforeAttack2Tick), WIND_UP_TIME));
    addState(ATTACK2(), new AState(callback(&Boss2::onAttack2Period), callback(&Boss2::onAttack2Tick),
                                   AttackDuration(*m_records[BURST])));
    addState(STAY(), new AState(callback(&Boss2::onIdlePeriod), callback(&Boss2::onStayTick), STAY_TIME));
    addState(MOVE(), new AState(callback(&Boss2::onMovePeriod), callback(&Boss2::onMoveTick), MOVE_TIME));
    addState(DeadState(), new AState(callback(&Boss2::onDeadPeriod), nullptr, DEAD_PERIOD));
    return IDLE();
}

bool Boss2::isTouchHarmless() const
{
    return Boss::isTouchHarmless() || isInState(MOVE()) || isInState(MOVE_DONE());
}

bool Boss2::ignoresHits() const
{
    return isInState(MOVE());
}

void Boss2::update(float)
{
    touchDamage();
    keepBar();
    followHero();
}

// ---- the eye -------------------------------------------------------------------------

void Boss2::followHero()
{
    Math::Vector3 hero;
    const float fScale = unitScale();
    if (!m_pRigidBody || !(fScale > 0.0f) || !getHeroPosition(hero))
        return;
    Core::GameObject* const owner = object();
    Core::Node* const eye = owner ? owner->findNode(EYE_NODE()) : nullptr;
    if (!eye) {
        if (firstReport(FAULT_EYE))
            Utils::LogError("Boss2 on [%s]: no node \"#eye\"; the eye does not follow the hero.",
                            owner ? owner->getFileName().c_str() : "");
        return;
    }
    const Math::Vector3 body = m_pRigidBody->GetPosition();
    const float fDx = hero.x / fScale - body.x / fScale;
    const float fDy = hero.y / fScale - body.y / fScale;
    Math::Vector3 position(EYE_X, EYE_Y, 0.0f);
    if (fDx == 0.0f) {
        // Straight above or below: the eye looks that way; the hero on the
        // boss itself gives no direction, and the eye stays where it was.
        if (fDy == 0.0f)
            return;
        position.y += fDy > 0.0f ? EYE_RADIUS : -EYE_RADIUS;
    } else {
        const float fAngle = std::atan(fDy / fDx);
        const float fSide = fDx > 0.0f ? 1.0f : -1.0f;
        position.x += fSide * EYE_RADIUS * std::cos(fAngle);
        position.y += fSide * EYE_RADIUS * std::sin(fAngle);
    }
    eye->setPosition(position);
    eye->markTransformDirty();
}

// ---- choosing and moving ----------------------------------------------------------------

void Boss2::chooseAttack()
{
    const i32 r = Utils::Random::RangeInt(0, CHOICE_MAX);
    if (r <= CHOICE_FIRST_MAX)
        changeState(BEFORE_ATTACK());
    else if (r <= CHOICE_SECOND_MAX)
        changeState(BEFORE_ATTACK1());
    else
        changeState(BEFORE_ATTACK2());
}

void Boss2::onIdlePeriod(bool)
{
    restartSkin(STAY(), true);
}

void Boss2::onIdleTick(float)
{
    if (stateTimeIsUp())
        chooseAttack();
}

void Boss2::onMoveDoneTick(float)
{
    if (!stateTimeIsUp())
        return;
    if (m_pRigidBody)
        m_pRigidBody->SetActive(true);
    chooseAttack();
}

void Boss2::onStayTick(float)
{
    if (stateTimeIsUp())
        changeState(MOVE());
}

void Boss2::onMovePeriod(bool)
{
    playSequence(CLOSE_SEQUENCE());
    if (m_pRigidBody)
        m_pRigidBody->SetActive(false);
}

void Boss2::onMoveTick(float)
{
    if (!stateTimeIsUp())
        return;
    teleport();
    changeState(MOVE_DONE());
}

void Boss2::teleport()
{
    playSequence(SHOW_SEQUENCE());
    const Utils::String name = Utils::String::Format("point%d", Utils::Random::RangeInt(1, POINT_COUNT));
    Math::Vector3 point;
    Core::GameObject* const owner = object();
    if (!findWaypoint(name, point)) {
        if (firstReport(FAULT_POINT))
            Utils::LogError("Boss2: the level has no \"%s\" on layer 1; the boss shows itself where it was.",
                            name.c_str());
        return;
    }
    if (owner) {
        owner->setPosition(point);
        owner->markTransformDirty();
    }
    if (m_pRigidBody)
        m_pRigidBody->SetPosition(point * unitScale());
}

void Boss2::playSequence(const Utils::String& name)
{
    Core::GameObject* const owner = object();
    Core::CutScene* const cutScene = owner ? owner->getCutScene() : nullptr;
    if (!cutScene || !cutScene->getAnimation(name)) {
        if (firstReport(FAULT_CUTSCENE))
            Utils::LogError("Boss2 on [%s]: no cutscene sequence \"%s\"; it is not played.",
                            owner ? owner->getFileName().c_str() : "", name.c_str());
        return;
    }
    cutScene->playAnimation(name, false);
}

// ---- the attacks ------------------------------------------------------------------------

void Boss2::onBeforeAttackPeriod(bool)
{
    playSkin(WIND_UP_ANIMATION(), false);
}

void Boss2::onBeforeAttackTick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK());
}

void Boss2::onBeforeAttack1Period(bool)
{
    playSkin(WIND_UP2_ANIMATION(), false);
}

void Boss2::onBeforeAttack1Tick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK1());
}

void Boss2::onBeforeAttack2Tick(float)
{
    if (stateTimeIsUp())
        changeState(ATTACK2());
}

void Boss2::onAttackPeriod(bool)
{
    restartSkin(SHOT_ANIMATION(), false);
    m_fShotTimer = 0.0f;
    shootArrow();
}

void Boss2::onAttackTick(float fFrameTime)
{
    volley(fFrameTime, true);
    if (stateTimeIsUp())
        changeState(STAY());
}

void Boss2::onAttack1Period(bool)
{
    restartSkin(VOLLEY1_ANIMATION(), true);
    m_fShotTimer = 0.0f;
    shootArrow1();
}

void Boss2::onAttack1Tick(float fFrameTime)
{
    volley(fFrameTime, false);
    if (stateTimeIsUp())
        changeState(STAY());
}

void Boss2::onAttack2Period(bool)
{
    restartSkin(BURST_ANIMATION(), true);
    m_fShotTimer = 0.0f;
    shootBurst();
}

void Boss2::onAttack2Tick(float)
{
    if (stateTimeIsUp())
        changeState(STAY());
}

void Boss2::volley(float fFrameTime, bool bRestartFigure)
{
    m_fShotTimer += fFrameTime;
    // Both volleys keep row 0's interval; the timer starts again at 0, so
    // each shot comes up to a frame later than a whole number of intervals.
    if (m_fShotTimer < m_records[VOLLEY]->getParameter(COL_INTERVAL))
        return;
    m_fShotTimer = 0.0f;
    if (bRestartFigure) {
        restartSkin(SHOT_ANIMATION(), false);
        shootArrow();
    } else {
        shootArrow1();
    }
}

void Boss2::onDeadPeriod(bool)
{
    playSkin(STAY(), true);
}

// ---- shots ------------------------------------------------------------------------------------

void Boss2::shootArrow()
{
    shootAimed(VOLLEY);
}

void Boss2::shootArrow1()
{
    shootAimed(VOLLEY1);
}

void Boss2::shootAimed(u32 nRow)
{
    Math::Vector3 hero;
    if (!getHeroPosition(hero))
        return; // nothing to aim at
    const float s = unitScale();
    const Math::Vector3 centre = skinCentre();
    // At a point 16 scene units above the hero's feet.
    Math::Vector3 aim(hero.x - s * centre.x, hero.y + AIM_ABOVE * s - s * centre.y, 0.0f);
    const float fLength = aim.length();
    if (fLength > MIN_AIM_LENGTH)
        aim = aim / fLength;
    shoot(nRow, centre, aim * m_records[nRow]->getParameter(COL_SPEED));
}

void Boss2::shootBurst()
{
    const float v = m_records[BURST]->getParameter(COL_SPEED);
    const Math::Vector3 directions[] = {{v, 0.0f, 0.0f},  {-v, 0.0f, 0.0f}, {0.0f, v, 0.0f},  {-v, v, 0.0f},
                                        {v, v, 0.0f},     {v, -v, 0.0f},    {0.0f, -v, 0.0f}, {-v, -v, 0.0f}};
    const Math::Vector3 centre = skinCentre();
    // All eight are made before any flies; the diagonals keep v on both axes.
    Arrow* arrows[sizeof(directions) / sizeof(directions[0])] = {};
    for (Arrow*& arrow : arrows)
        arrow = shoot(BURST, centre, Math::Vector3::ZERO);
    for (size_t i = 0; i < sizeof(arrows) / sizeof(arrows[0]); ++i)
        if (arrows[i])
            arrows[i]->m_vVelocity = directions[i];
}

} // namespace Vozurur
