#pragma once
// "Vozurur.Boss6", the boss of the sixth chapter (stage key "s56"): twins
// sharing one health bar. Each patrols one of three tiers of platforms,
// turning at walls and ledges; dashes at a hero in reach in front of it;
// fires one arrow once in its life, at 5 s of patrol; and after 10 s of
// patrol, on passing "point1", jumps to the next tier (1 -> 2 -> 3 -> 1).
//
//   "stop" (2 s) -> "run" -> "beforeattack1" (row 0 col 14) -> "attack1"
//   (row 0 col 18 swings of col 16 at col 15) -> "stay" (row 0 col 17); or
//   "beforeattack3" -> "attack3" -> "stay1" with row 2; or "attack2" (row 1
//   col 17, the arrow at col 18); or "change1" (1 s, dropping through the
//   one-way platforms), "change2" / "change3" (0.5 s rising at 2.16).
//
// The twin named "boss1" starts on tier 1 and dies with row 0's death
// effect; the other on tier 2 with row 1's. A hit lowers the shared bar by
// damage / (2 x row 0 col 2) x 100 (a killing blow by the hit points left);
// the stage is won with the second death: the bar at 0, the win recorded,
// and the gem 2 s after its "dead" sequence ends.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss6 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss6";
    static constexpr const char* FIRST_TWIN = "boss1"; // the owner's name of the twin of tier 1
    static constexpr u32 TWINS = 2;
    static constexpr float STOP_TIME = 2.0f;
    static constexpr float RUN_PERIOD = 1.0f;
    static constexpr float DROP_TIME = 1.0f;
    static constexpr float RISE_TIME = 0.5f;
    static constexpr float RISE_SPEED = 2.16f;        // physics units a second
    static constexpr float DEAD_PERIOD = 2.0f;
    static constexpr float ARROW_TIME = 5.0f;         // seconds of patrol before the arrow
    static constexpr float TIER_TIME = 10.0f;         // seconds of patrol before a tier change
    static constexpr float TIER_REACH = 0.5f;         // physics units from "point1"'s x
    static constexpr float ARROW_X = 10.0f, ARROW_Y = 24.0f; // from the owner's node, world units

    // Twins still alive: every start sets 2, every death takes 1.
    static u32 s_livingCount;

    // One reference for the caller.
    static Boss6* Create();

    void start() override;
    // Touch damage outside "dead", the melee colliders moved to their nodes.
    void update(float fFrameTime) override;
    // Hurt and death with the shared bar; no state ignores a hit.
    void onMessage(Core::Actor::AMsg* message) override;

    // One arrow straight ahead of row 1, from beside the owner's node.
    void fireArrow();
    // The end of the "dead" sequence: the gem step first for the last twin,
    // then the twin's death effect, release, drops and experience.
    u64 onDeathEnd(u64, u64, u64);
    u64 onLastDeathEnd(u64, u64, u64);

    // State actions.
    void onStopPeriod(bool bEntered);
    void onStopTick(float fFrameTime);
    void onRunPeriod(bool bEntered);
    void onRunTick(float fFrameTime);
    void onBeforeAttack1Period(bool bEntered);
    void onBeforeAttack1Tick(float fFrameTime);
    void onBeforeAttack3Period(bool bEntered);
    void onBeforeAttack3Tick(float fFrameTime);
    void onAttack1Period(bool bEntered);
    void onAttack1Tick(float fFrameTime);
    void onAttack3Period(bool bEntered);
    void onAttack3Tick(float fFrameTime);
    void onAttack2Period(bool bEntered);
    void onAttack2Tick(float fFrameTime);
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);
    void onDropPeriod(bool bEntered);
    void onDropTick(float fFrameTime);
    void onRisePeriod(bool bEntered);
    void onRiseTo2Tick(float fFrameTime);
    void onRiseTo3Tick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    u32 getTier() const { return m_nTier; }
    i32 getSwings() const { return m_nSwings; }
    float getRunTime() const { return m_fRunTime; }
    bool isArrowFired() const { return m_bArrowFired != 0; }
    Phys::RigidBody2D* getAttackL() const { return m_pAttackL; }
    Phys::RigidBody2D* getAttackR() const { return m_pAttackR; }

protected:
    Boss6();
    ~Boss6() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;

private:
    bool isFirstTwin() const;
    // The run's patrol, then its choice of what comes next.
    void patrol();
    void chooseMelee();
    // A dash frame with the row's speed: stopped by the facing probe, a
    // strike to the hero on the facing side, the swing count at its end.
    void dash(u32 nRow, const Utils::String& restState);
    // The shared bar lowered by the share of the twins' hit points.
    void lowerBar(u32 nDamage);
    void dieTwin();
    void finishDeath(bool bLast);

    i32 m_nSwings = 0;          // swings left in the running dash attack
    float m_fRunTime = 0.0f;    // seconds in "run" since start or the last tier change
    u8 m_bArrowFired = 0;       // the arrow was chosen; only start clears it
    u32 m_nTier = 1;            // 1, 2 or 3: the tier the twin patrols
    bool m_bPointReported = false; // a missing "point1" was logged
};

class FClass_Boss6 : public GameClass<Boss6>
{
};

} // namespace Vozurur
