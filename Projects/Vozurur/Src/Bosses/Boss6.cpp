#include "Vozurur/Bosses/voz_Boss6.h"

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/phys_Character.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Stage/voz_Arrow.h"

namespace Vozurur {

namespace {

// Row 0: patrol and the first dash; row 1: the arrow, the second twin's
// death effect; row 2: the second dash.
const u32 FIRST = 0, ARROW = 1, SECOND = 2;
const u32 OTHER_TWIN = 1; // its death effect
const u32 COL_REACH = 13, COL_WIND_UP = 14, COL_DASH_SPEED = 15, COL_SWING_TIME = 16, COL_REST = 17;
const u32 COL_SWINGS = 18;
const u32 COL_ARROW_SPEED = 15, COL_ARROW_STATE_TIME = 17, COL_ARROW_TIME = 18;
const float PI = 3.14159265f;

#define VOZ_BOSS6_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS6_NAME(BEFORE_ATTACK1, "beforeattack1")
VOZ_BOSS6_NAME(BEFORE_ATTACK3, "beforeattack3")
VOZ_BOSS6_NAME(RUN, "run")
VOZ_BOSS6_NAME(ATTACK1, "attack1")
VOZ_BOSS6_NAME(ATTACK2, "attack2")
VOZ_BOSS6_NAME(ATTACK3, "attack3")
VOZ_BOSS6_NAME(STAY, "stay")
VOZ_BOSS6_NAME(STAY1, "stay1")
VOZ_BOSS6_NAME(STOP, "stop")
VOZ_BOSS6_NAME(CHANGE1, "change1")
VOZ_BOSS6_NAME(CHANGE2, "change2")
VOZ_BOSS6_NAME(CHANGE3, "change3")
VOZ_BOSS6_NAME(MOVE_ANIMATION, "move")
VOZ_BOSS6_NAME(WIND_UP1_ANIMATION, "atc1")
VOZ_BOSS6_NAME(WIND_UP3_ANIMATION, "atc3")
VOZ_BOSS6_NAME(JUMP_UP_ANIMATION, "jump-up")
VOZ_BOSS6_NAME(JUMP_DOWN_ANIMATION, "jump-down")
#undef VOZ_BOSS6_NAME

} // namespace

u32 Boss6::s_livingCount = 0;

Boss6* Boss6::Create()
{
    return new Boss6();
}

Boss6::Boss6() : Boss(BossTraits::Melee(6, 3, true))
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss6::makeDeathCallback()
{
    return Utils::MakeCallback<Boss6>(this, &Boss6::onDeathEnd);
}

bool Boss6::isFirstTwin() const
{
    const Core::GameObject* const owner = object();
    return owner && owner->getName() == FIRST_TWIN;
}

void Boss6::start()
{
    // Also when this twin then stays inert: the pair's count starts afresh.
    s_livingCount = TWINS;
    Boss::start();
    if (m_records.empty())
        return;
    m_nTier = isFirstTwin() ? 1 : 2;
    m_bArrowFired = 0;
    m_fRunTime = 0.0f;
}

const Utils::String& Boss6::buildStates()
{
    const BossRecord& first = *m_records[FIRST];
    const BossRecord& arrow = *m_records[ARROW];
    const BossRecord& second = *m_records[SECOND];
    addState(BEFORE_ATTACK1(), new AState(callback(&Boss6::onBeforeAttack1Period),
                                          callback(&Boss6::onBeforeAttack1Tick), first.getParameter(COL_WIND_UP)));
    addState(BEFORE_ATTACK3(), new AState(callback(&Boss6::onBeforeAttack3Period),
                                          callback(&Boss6::onBeforeAttack3Tick), second.getParameter(COL_WIND_UP)));
    addState(RUN(), new AState(callback(&Boss6::onRunPeriod), callback(&Boss6::onRunTick), RUN_PERIOD));
    addState(ATTACK1(), new AState(callback(&Boss6::onAttack1Period), callback(&Boss6::onAttack1Tick),
                                   first.getParameter(COL_SWING_TIME)));
    AState* const shot = new AState(callback(&Boss6::onAttack2Period), callback(&Boss6::onAttack2Tick),
                                    arrow.getParameter(COL_ARROW_STATE_TIME));
    shot->setEvent(callback(&Boss6::fireArrow), arrow.getParameter(COL_ARROW_TIME));
    addState(ATTACK2(), shot);
    addState(ATTACK3(), new AState(callback(&Boss6::onAttack3Period), callback(&Boss6::onAttack3Tick),
                                   second.getParameter(COL_SWING_TIME)));
    addState(STAY(), new AState(callback(&Boss6::onStayPeriod), callback(&Boss6::onStayTick),
                                first.getParameter(COL_REST)));
    addState(STAY1(), new AState(callback(&Boss6::onStayPeriod), callback(&Boss6::onStayTick),
                                 second.getParameter(COL_REST)));
    addState(STOP(), new AState(callback(&Boss6::onStopPeriod), callback(&Boss6::onStopTick), STOP_TIME));
    addState(CHANGE1(), new AState(callback(&Boss6::onDropPeriod), callback(&Boss6::onDropTick), DROP_TIME));
    addState(CHANGE2(), new AState(callback(&Boss6::onRisePeriod), callback(&Boss6::onRiseTo2Tick), RISE_TIME));
    addState(CHANGE3(), new AState(callback(&Boss6::onRisePeriod), callback(&Boss6::onRiseTo3Tick), RISE_TIME));
    addState(DeadState(), new AState(callback(&Boss6::onDeadPeriod), nullptr, DEAD_PERIOD));
    return STOP();
}

void Boss6::update(float)
{
    touchDamage();
    keepBar();
    moveColliders();
}

// ---- patrol ---------------------------------------------------------------------------

void Boss6::onStopPeriod(bool)
{
    playSkin(STAY(), true);
}

void Boss6::onStopTick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss6::onRunPeriod(bool)
{
    playSkin(MOVE_ANIMATION(), true);
}

void Boss6::onRunTick(float fFrameTime)
{
    m_fRunTime += fFrameTime;
    patrol();
    if (m_fRunTime >= TIER_TIME) {
        // No attack meanwhile: the twin walks on until it passes "point1".
        Math::Vector3 point;
        if (!findWaypoint(Utils::String("point1"), point)) {
            if (!m_bPointReported)
                Utils::LogError("Boss6: the stage has no \"point1\"; the twin keeps its tier.");
            m_bPointReported = true;
            return;
        }
        const float p = point.x * unitScale();
        const float x = bodyPosition().x;
        if (x > p - TIER_REACH && x < p + TIER_REACH)
            changeState(m_nTier == 1 ? CHANGE2() : m_nTier == 2 ? CHANGE3() : CHANGE1());
        return;
    }
    if (m_fRunTime < ARROW_TIME || m_bArrowFired) {
        chooseMelee();
        return;
    }
    m_bArrowFired = 1;
    changeState(ATTACK2());
}

void Boss6::patrol()
{
    if (!probeFacing()) {
        if (m_nFacing == FACING_RIGHT)
            faceLeft();
        else
            faceRight();
    }
    Math::Vector3 velocity = bodyVelocity();
    const float fSpeed = m_records[FIRST]->m_fSpeed;
    velocity.x = m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed;
    setBodyVelocity(velocity);
}

void Boss6::chooseMelee()
{
    if (HeroData::getInstance()->m_nCurrentHP == 0 || !heroInReach(m_records[FIRST]->getParameter(COL_REACH)))
        return;
    // Only a hero in front: the twin does not turn to one behind it.
    Math::Vector3 hero;
    if (!getHeroPosition(hero))
        return;
    const float x = bodyPosition().x;
    const bool bInFront = m_nFacing == FACING_RIGHT ? hero.x > x : hero.x < x;
    if (!bInFront)
        return;
    changeState(Utils::Random::RangeInt(0, 1) == 0 ? BEFORE_ATTACK1() : BEFORE_ATTACK3());
}

// ---- dashes ------------------------------------------------------------------------------

void Boss6::onBeforeAttack1Period(bool)
{
    playSkin(WIND_UP1_ANIMATION(), false);
    setBodyVelocity(Math::Vector3::ZERO);
}

void Boss6::onBeforeAttack1Tick(float)
{
    if (!stateTimeIsUp())
        return;
    m_nSwings = periodCount(m_records[FIRST]->getParameter(COL_SWINGS), "swing count");
    changeState(ATTACK1());
}

void Boss6::onBeforeAttack3Period(bool)
{
    restartSkin(WIND_UP3_ANIMATION(), false);
}

void Boss6::onBeforeAttack3Tick(float)
{
    if (!stateTimeIsUp())
        return;
    m_nSwings = periodCount(m_records[SECOND]->getParameter(COL_SWINGS), "swing count");
    changeState(ATTACK3());
}

void Boss6::onAttack1Period(bool)
{
    restartSkin(ATTACK1(), false);
}

void Boss6::onAttack1Tick(float)
{
    dash(FIRST, STAY());
}

void Boss6::onAttack3Period(bool)
{
    restartSkin(ATTACK3(), false);
}

void Boss6::onAttack3Tick(float)
{
    dash(SECOND, STAY1());
}

void Boss6::dash(u32 nRow, const Utils::String& restState)
{
    const float fSpeed = m_records[nRow]->getParameter(COL_DASH_SPEED);
    setBodyVelocity(Math::Vector3(m_nFacing == FACING_RIGHT ? fSpeed : -fSpeed, 0.0f, 0.0f));
    if (!probeFacing())
        setBodyVelocity(Math::Vector3::ZERO);
    meleeHit(facingCollider());
    if (!stateTimeIsUp())
        return;
    // Not 0: the period ends and its action starts the next swing.
    if (--m_nSwings <= 0)
        changeState(restState);
}

void Boss6::onStayPeriod(bool)
{
    playSkin(STAY(), true);
}

void Boss6::onStayTick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

// ---- the arrow ----------------------------------------------------------------------------

void Boss6::onAttack2Period(bool)
{
    restartSkin(ATTACK2(), false);
}

void Boss6::onAttack2Tick(float)
{
    if (stateTimeIsUp())
        changeState(RUN());
}

void Boss6::fireArrow()
{
    const Core::GameObject* const owner = object();
    if (!owner)
        return;
    const bool bRight = m_nFacing == FACING_RIGHT;
    const float fSpeed = m_records[ARROW]->getParameter(COL_ARROW_SPEED);
    const Math::Vector3 position =
        owner->getPosition() + Math::Vector3(bRight ? ARROW_X : -ARROW_X, ARROW_Y, 0.0f);
    Arrow* const arrow = shoot(ARROW, position, Math::Vector3(bRight ? fSpeed : -fSpeed, 0.0f, 0.0f));
    if (!arrow || !bRight)
        return;
    const Core::GameObject* const shot = dynamic_cast<Core::GameObject*>(arrow->getOwner());
    Core::Node* const turn = shot ? shot->findNode(Utils::String("all")) : nullptr;
    if (!turn) {
        Utils::LogError("Boss6: its arrow [%s] has no node \"all\"; it flies unturned.",
                        m_records[ARROW]->m_ArrowFile.c_str());
        return;
    }
    turn->setOrientation(Math::Quaternion(180.0f * PI / 180.0f, Math::Vector3(0.0f, 1.0f, 0.0f)));
    turn->markTransformDirty();
}

// ---- tier changes --------------------------------------------------------------------------

void Boss6::onDropPeriod(bool)
{
    playSkin(JUMP_DOWN_ANIMATION(), false);
    m_fRunTime = 0.0f;
}

void Boss6::onDropTick(float)
{
    // Through the one-way platforms below, for the whole second.
    setStandOnPlatforms(false);
    if (!stateTimeIsUp())
        return;
    m_nTier = 1;
    setStandOnPlatforms(true);
    changeState(RUN());
}

void Boss6::onRisePeriod(bool)
{
    playSkin(JUMP_UP_ANIMATION(), false);
    m_fRunTime = 0.0f;
}

void Boss6::onRiseTo2Tick(float)
{
    setBodyVelocity(Math::Vector3(0.0f, RISE_SPEED, 0.0f));
    if (!stateTimeIsUp())
        return;
    setStandOnPlatforms(true);
    m_nTier = 2;
    changeState(RUN());
}

void Boss6::onRiseTo3Tick(float)
{
    setBodyVelocity(Math::Vector3(0.0f, RISE_SPEED, 0.0f));
    if (!stateTimeIsUp())
        return;
    m_nTier = 3;
    changeState(RUN());
}

void Boss6::onDeadPeriod(bool)
{
    playSkin(STAY(), true);
}

// ---- hits and death ------------------------------------------------------------------------

void Boss6::onMessage(Core::Actor::AMsg* message)
{
    const HurtMsg* const hurt = dynamic_cast<const HurtMsg*>(message);
    if (!hurt || hurt->m_nType != HurtMsg::TYPE_HIT || m_nHP == 0)
        return;
    if (hurt->m_nDamage < m_nHP) {
        playHitEffects();
        m_nHP -= hurt->m_nDamage;
        lowerBar(hurt->m_nDamage);
        return;
    }
    lowerBar(m_nHP);
    dieTwin();
}

void Boss6::lowerBar(u32 nDamage)
{
    const float fBar = getBar();
    const u32 nPairHP = TWINS * m_records[FIRST]->m_nHP;
    if (fBar < 0.0f || nPairHP == 0)
        return;
    setBar(fBar - float(nDamage) / float(nPairHP) * FULL_BAR);
}

void Boss6::dieTwin()
{
    m_nHP = 0;
    if (s_livingCount > 0)
        --s_livingCount;
    const bool bLast = s_livingCount == 0;
    startDeadSequence(bLast ? Utils::MakeCallback<Boss6>(this, &Boss6::onLastDeathEnd)
                            : Utils::MakeCallback<Boss6>(this, &Boss6::onDeathEnd));
    if (!bLast)
        return;
    setBar(0.0f);
    recordWin();
}

u64 Boss6::onDeathEnd(u64, u64, u64)
{
    finishDeath(false);
    return 0;
}

u64 Boss6::onLastDeathEnd(u64, u64, u64)
{
    finishDeath(true);
    return 0;
}

void Boss6::finishDeath(bool bLast)
{
    if (bLast)
        scheduleGemStep();
    const Core::Node* const node = object();
    const Math::Vector3 position = node ? node->getPosition() : Math::Vector3::ZERO;
    AMode* const mode = AMode::getInstance();
    mode->spawnDeathEffect(*m_records[isFirstTwin() ? FIRST : OTHER_TWIN], position);
    destroyOwnerLater();
    mode->spawnDrops(position);
    HeroData::getInstance()->addExp(m_records[FIRST]->m_nExp);
}

} // namespace Vozurur
