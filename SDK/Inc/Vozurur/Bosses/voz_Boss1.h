#pragma once
// "Vozurur.Boss1", the boss of the first chapter (stage key "s06"): a walker
// that patrols its floor, turning at walls and edges, and charges the hero
// it sees at about its own height, either with one heavy dash that strikes
// once or with a series of dashes that strike on every frame of contact.
//
//   "stop" (2 s) -> "run" (patrol, watch) -> (1 in 2) "beforeattack" (row 0
//   col 14) -> "attack" (row 0 col 16, dash at col 15, one strike at col 18)
//   -> "stay" (row 0 col 17) -> "run"; or "beforeattack1" (row 1 col 14) ->
//   "attack1" (row 1 col 18 periods of col 16, dash at col 15, a strike each
//   frame of contact) -> "stay1" (row 1 col 17) -> "run".
//
// Its table has two rows; row 0 also gives hit points, damage, experience,
// walking speed (col 12) and reach (col 13, in 16 scene units).
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss1 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss1";
    static constexpr float RUN_PERIOD = 1.0f;
    static constexpr float STOP_TIME = 2.0f;
    static constexpr float DEAD_PERIOD = 2.0f;

    // One reference for the caller.
    static Boss1* Create();

    // Touch damage, the melee colliders moved to their nodes.
    void update(float fFrameTime) override;

    // State actions.
    void onRunPeriod(bool bEntered);
    void onRunTick(float fFrameTime);
    void onBeforeAttackPeriod(bool bEntered);
    void onBeforeAttackTick(float fFrameTime);
    void onBeforeAttack1Period(bool bEntered);
    void onBeforeAttack1Tick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    void onAttackStrike();
    void onAttack1Period(bool bEntered);
    void onAttack1Tick(float fFrameTime);
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);
    void onStay1Tick(float fFrameTime);
    void onStopPeriod(bool bEntered);
    void onStopTick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    i32 getRepeat() const { return m_nRepeat; }
    Phys::RigidBody2D* getAttackL() const { return m_pAttackL; }
    Phys::RigidBody2D* getAttackR() const { return m_pAttackR; }

protected:
    Boss1();
    ~Boss1() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;

private:
    // Frame actions: walking with the turns, and the dash of a row.
    void patrol();
    void dash(u32 nRow);
    void stand();

    i32 m_nRepeat = 0;          // periods of "attack1" still to run
};

class FClass_Boss1 : public GameClass<Boss1>
{
};

} // namespace Vozurur
