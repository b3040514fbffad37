#pragma once
// "Vozurur.Boss4", the boss of the fourth chapter (stage key "s36"): a walker
// that patrols between the level's "point1" (left end) and "point" (right
// end), turning at solid walls only, charges a hero in front of it and in
// reach, and at each end of its patrol turns about, throws an object, rises
// and sprints.
//
//   "stop" (2 s) -> "run" (patrol) -> hero in front and in reach:
//   "beforeattack1" (row 0 col 14) -> "attack1" (row 0 col 18 charges of col
//   16 at col 15) -> "run"; past an end: "beforeattack2" (1 s, turns) ->
//   "attack2" (row 1 col 17: the throw of row 1's file, rising at row 1 col
//   18) -> "beforeattack3" (row 2 col 14) -> "attack3" (row 2 col 16, the
//   sprint at row 2 col 12 / 4) -> "run".
//
// Its probes look for walls only (surface type 1); it walks and charges over
// edges. The thrown object does what its own file says and goes when its
// "onshow" sequence ends.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss4 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss4";
    static constexpr float RUN_PERIOD = 1.0f;
    static constexpr float STOP_TIME = 2.0f;
    static constexpr float TURN_TIME = 1.0f;
    static constexpr float DEAD_PERIOD = 2.0f;

    enum TurnRequest : u32
    {
        TURN_NONE = 0,
        TURN_AT_LEFT_END = 1,  // past "point1": turn to face right
        TURN_AT_RIGHT_END = 2, // past "point": turn to face left
    };

    // One reference for the caller.
    static Boss4* Create();

    // Touch damage, the melee colliders moved to their nodes.
    void update(float fFrameTime) override;

    // False when a solid wall (surface type 1) is close ahead on that side.
    bool canMoveLeft();
    bool canMoveRight();

    // State actions.
    void onStopPeriod(bool bEntered);
    void onStopTick(float fFrameTime);
    void onRunPeriod(bool bEntered);
    void onRunTick(float fFrameTime);
    void onBeforeAttack1Period(bool bEntered);
    void onBeforeAttack1Tick(float fFrameTime);
    void onAttack1Period(bool bEntered);
    void onAttack1Tick(float fFrameTime);
    void onBeforeAttack2Period(bool bEntered);
    void onBeforeAttack2Tick(float fFrameTime);
    void onAttack2Period(bool bEntered);
    void onAttack2Tick(float fFrameTime);
    void onBeforeAttack3Period(bool bEntered);
    void onBeforeAttack3Tick(float fFrameTime);
    void onAttack3Period(bool bEntered);
    void onAttack3Tick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    u32 getTurnRequest() const { return m_nTurnRequest; }
    u32 getChargeCount() const { return m_nChargeCount; }

protected:
    Boss4();
    ~Boss4() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;

private:
    enum Fault : u32
    {
        FAULT_LEFT_END,
        FAULT_RIGHT_END,
    };

    bool wallFree(bool bRight);
    bool canMoveFacing() { return m_nFacing == FACING_RIGHT ? canMoveRight() : canMoveLeft(); }
    // Turns away from a solid wall ahead.
    void turnAtWall();
    // The velocity's x by the facing, y and z kept.
    void walk(float fSpeed);
    // x of the patrol end in physics units; false (logged once) without it.
    bool endX(bool bRight, float& fX);
    void patrol();
    void charge();
    void throwObject();
    void stand();

    u32 m_nTurnRequest = TURN_NONE;
    u32 m_nChargeCount = 0;     // charges of "attack1" still to run
    bool m_bThrowFailed = false; // a throw made nothing or nothing that goes (logged): no more throws
};

class FClass_Boss4 : public GameClass<Boss4>
{
};

} // namespace Vozurur
