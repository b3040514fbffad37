#include "Vozurur/Bosses/voz_Boss7.h"

#include <cmath>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Game/MonsterBehaviours.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

namespace {

// Row 0: the summons; row 1: the aimed stream; row 2: the burst.
const u32 SUMMONS = 0, STREAM = 1, BURST = 2;
const u32 COL_ARROW_SPEED = 15, COL_SHOTS = 16, COL_SHOT_INTERVAL = 17;

#define VOZ_BOSS7_NAME(function, text)                  \
    const Utils::String& function()                    \
    {                                                   \
        static const Utils::String s_Name(text);        \
        return s_Name;                                  \
    }
VOZ_BOSS7_NAME(STAY, "stay")
VOZ_BOSS7_NAME(GOPOINT1, "gopoint1")
VOZ_BOSS7_NAME(GOPOINT1_DONE, "gopoint1done")
VOZ_BOSS7_NAME(GOPOINT2, "gopoint2")
VOZ_BOSS7_NAME(ATTACK1, "attack1")
VOZ_BOSS7_NAME(BEFORE_MOVE, "beforemove")
VOZ_BOSS7_NAME(MOVE, "move")
VOZ_BOSS7_NAME(MOVE_DONE, "movedone")
VOZ_BOSS7_NAME(ATTACK2, "attack2")
VOZ_BOSS7_NAME(ATTACK3, "attack3")
VOZ_BOSS7_NAME(IDLE, "idle")
VOZ_BOSS7_NAME(MOVE_ANIMATION, "move")
#undef VOZ_BOSS7_NAME

// The attack's length: N shots T apart and half an interval after the last.
float VolleyTime(const BossRecord& record)
{
    const float fInterval = record.getParameter(COL_SHOT_INTERVAL);
    return (record.getParameter(COL_SHOTS) - 1.0f) * fInterval + fInterval / 2.0f;
}

} // namespace

Boss7* Boss7::Create()
{
    return new Boss7();
}

Boss7::Boss7() : Boss([] {
        BossTraits traits;
        traits.m_nNumber = 7;
        traits.m_Body = BossTraits::BODY_COLLIDER;
        traits.m_nRows = 3;
        traits.m_bSetsFirstWin = false;
        return traits;
    }())
{
    setClass(Utils::String(CLASS_NAME));
}

Utils::CFuncPtrWrapper* Boss7::makeDeathCallback()
{
    return Utils::MakeCallback<Boss7>(this, &Boss7::onDeadSequenceEnd);
}

const Utils::String& Boss7::buildStates()
{
    addState(STAY(), new AState(callback(&Boss7::onStayPeriod), callback(&Boss7::onStayTick), STAY_TIME));
    addState(GOPOINT1(), new AState(callback(&Boss7::onFlight1Period), callback(&Boss7::onFlight1Tick), FLIGHT_TIME));
    addState(GOPOINT1_DONE(), new AState(callback(&Boss7::onStayPeriod), callback(&Boss7::onHoverTick), HOVER_TIME));
    addState(GOPOINT2(), new AState(callback(&Boss7::onFlight2Period), callback(&Boss7::onFlight2Tick), FLIGHT_TIME));
    addState(ATTACK1(), new AState(callback(&Boss7::onSummonPeriod), callback(&Boss7::onSummonTick), SUMMON_PERIOD));
    addState(BEFORE_MOVE(), new AState(callback(&Boss7::onBeforeMovePeriod), callback(&Boss7::onBeforeMoveTick),
                                       BEFORE_MOVE_TIME));
    addState(MOVE(), new AState(callback(&Boss7::onMovePeriod), callback(&Boss7::onMoveTick), MOVE_TIME));
    addState(MOVE_DONE(), new AState(nullptr, callback(&Boss7::onMoveDoneTick), SHOW_TIME));
    addState(ATTACK2(), new AState(callback(&Boss7::onStreamPeriod), callback(&Boss7::onStreamTick),
                                   VolleyTime(*m_records[STREAM])));
    addState(ATTACK3(), new AState(callback(&Boss7::onBurstPeriod), callback(&Boss7::onBurstTick),
                                   VolleyTime(*m_records[BURST])));
    addState(IDLE(), new AState(callback(&Boss7::onStayPeriod), callback(&Boss7::onIdleTick), IDLE_TIME));
    addState(DeadState(), new AState(callback(&Boss7::onDeadPeriod), nullptr, DEAD_PERIOD));
    return STAY();
}

bool Boss7::isTouchHarmless() const
{
    return Boss::isTouchHarmless() || isInState(MOVE()) || isInState(MOVE_DONE());
}

bool Boss7::ignoresHits() const
{
    return isInState(MOVE()) || isInState(ATTACK1());
}

void Boss7::onWinRecorded()
{
    // The music falls silent until the gem's step plays the win music.
    SoundMgr::getInstance()->playMusic(Utils::String());
}

void Boss7::update(float)
{
    touchDamage();
    keepBar();
    turnToHero();
}

void Boss7::playSequence(const char* name)
{
    const Core::GameObject* const owner = object();
    if (Core::CutScene* const cutScene = owner ? owner->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(name), false);
}

// ---- flights ------------------------------------------------------------------------

void Boss7::startFlight(const char* pointName)
{
    restartSkin(MOVE_ANIMATION(), true);
    Math::Vector3 point;
    if (!findWaypoint(Utils::String(pointName), point)) {
        if (!m_bPointReported)
            Utils::LogError("Boss7: the stage has no \"%s\"; the boss stays where it is.", pointName);
        m_bPointReported = true;
        m_vFlight = Math::Vector3::ZERO;
        return;
    }
    m_vFlight = (point * unitScale() - bodyPosition()) / FLIGHT_TIME;
}

void Boss7::onStayPeriod(bool)
{
    restartSkin(STAY(), true);
}

void Boss7::onStayTick(float)
{
    if (stateTimeIsUp())
        changeState(GOPOINT1());
}

void Boss7::onFlight1Period(bool)
{
    startFlight("point1");
}

void Boss7::onFlight1Tick(float fFrameTime)
{
    moveBy(m_vFlight, fFrameTime);
    if (stateTimeIsUp())
        changeState(GOPOINT1_DONE());
}

void Boss7::onHoverTick(float)
{
    if (stateTimeIsUp())
        changeState(GOPOINT2());
}

void Boss7::onFlight2Period(bool)
{
    startFlight("point2");
}

void Boss7::onFlight2Tick(float fFrameTime)
{
    moveBy(m_vFlight, fFrameTime);
    if (stateTimeIsUp())
        changeState(ATTACK1());
}

// ---- summons ------------------------------------------------------------------------

i32 Boss7::SummonId(float fValue)
{
    const float fId = std::trunc(fValue + 0.5f);
    // Past the ids' range the conversion would be undefined.
    if (!(fId >= 0.0f && fId < 2147483520.0f))
        return -1;
    return i32(fId);
}

void Boss7::onSummonPeriod(bool bEntered)
{
    if (bEntered)
        summon();
}

void Boss7::summon()
{
    restartSkin(ATTACK1(), false);
    const BossRecord& summons = *m_records[SUMMONS];
    const i32 nChoice = Utils::Random::RangeInt(0, SUMMON_CHOICES - 1);
    const float fValue = nChoice == 0 ? summons.m_fSpeed : summons.getParameter(BossRecord::FIRST_PARAMETER + nChoice - 1);
    const i32 nId = SummonId(fValue);
    AMode* const mode = AMode::getInstance();
    const auto found = nId >= 0 ? mode->m_MonstersById.find(u32(nId)) : mode->m_MonstersById.end();
    // Only a walker dies and lowers the living count the wait ends on.
    if (found == mode->m_MonstersById.end() || !IsWalkerKind(found->second->m_nKind)) {
        Utils::LogError("Boss7: summon %d (%g) names no walking monster; nothing is summoned.", nChoice,
                        double(fValue));
        changeState(BEFORE_MOVE());
        return;
    }
    mode->summonMonsters(nId);
}

void Boss7::onSummonTick(float)
{
    if (AMode::getInstance()->m_nLivingMonsters <= 0)
        changeState(BEFORE_MOVE());
}

// ---- teleports ----------------------------------------------------------------------

void Boss7::onBeforeMovePeriod(bool)
{
    restartSkin(STAY(), true);
    m_nMovesLeft = TELEPORTS;
}

void Boss7::onBeforeMoveTick(float)
{
    if (stateTimeIsUp())
        changeState(MOVE());
}

void Boss7::onMovePeriod(bool)
{
    playSequence("onclose");
    --m_nMovesLeft;
    if (m_pRigidBody)
        m_pRigidBody->SetActive(false);
}

void Boss7::onMoveTick(float)
{
    if (!stateTimeIsUp())
        return;
    playSequence("onshow");
    const i32 nPoint = Utils::Random::RangeInt(FIRST_TELEPORT_POINT, LAST_TELEPORT_POINT);
    Math::Vector3 point;
    if (findWaypoint(Utils::String::Format("point%d", nPoint), point)) {
        if (Core::GameObject* const owner = object()) {
            owner->setPosition(point);
            owner->markTransformDirty();
        }
        if (m_pRigidBody)
            m_pRigidBody->SetPosition(point * unitScale());
    } else {
        if (!m_bPointReported)
            Utils::LogError("Boss7: the stage has no \"point%d\"; the boss shows itself where it was.", nPoint);
        m_bPointReported = true;
    }
    changeState(MOVE_DONE());
}

void Boss7::onMoveDoneTick(float)
{
    if (!stateTimeIsUp())
        return;
    if (m_pRigidBody)
        m_pRigidBody->SetActive(true);
    changeState(Utils::Random::RangeInt(0, LAST_ATTACK_DRAW) <= LAST_STREAM_DRAW ? ATTACK2() : ATTACK3());
}

// ---- attacks ------------------------------------------------------------------------

void Boss7::onStreamPeriod(bool)
{
    restartSkin(ATTACK2(), false);
    m_fShotTime = 0.0f;
    aimedShot();
}

void Boss7::onStreamTick(float fFrameTime)
{
    m_fShotTime += fFrameTime;
    if (m_fShotTime >= m_records[STREAM]->getParameter(COL_SHOT_INTERVAL)) {
        restartSkin(ATTACK2(), false);
        aimedShot();
        m_fShotTime = 0.0f;
    }
    if (stateTimeIsUp())
        changeState(IDLE());
}

void Boss7::aimedShot()
{
    const Math::Vector3 centre = skinCentre();
    shoot(STREAM, centre, aimAtHero(centre, m_records[STREAM]->getParameter(COL_ARROW_SPEED)));
}

void Boss7::onBurstPeriod(bool)
{
    restartSkin(ATTACK3(), false);
    burst();
}

void Boss7::burst()
{
    // The diagonals are not normalised: they fly sqrt(2) times as fast.
    static const float DIRECTIONS[BURST_ARROWS][2] = {{1, 0},  {-1, 0}, {0, 1},  {-1, 1},
                                                     {1, 1},  {1, -1}, {0, -1}, {-1, -1}};
    const Math::Vector3 centre = skinCentre();
    const float v = m_records[BURST]->getParameter(COL_ARROW_SPEED);
    for (const auto& direction : DIRECTIONS)
        shoot(BURST, centre, Math::Vector3(direction[0] * v, direction[1] * v, 0.0f));
}

void Boss7::onBurstTick(float)
{
    if (stateTimeIsUp())
        changeState(IDLE());
}

void Boss7::onIdleTick(float)
{
    if (stateTimeIsUp())
        changeState(m_nMovesLeft != 0 ? MOVE() : GOPOINT1());
}

void Boss7::onDeadPeriod(bool)
{
    playSkin(STAY(), true);
}

} // namespace Vozurur
