#pragma once
// "Vozurur.Boss3", the boss of the third chapter (stage key "s26"): a guard
// of two posts, the level's "point1" and "point2". It walks to a post without
// turning, paces within one physics unit beside it (on the negative side of
// "point1", the positive side of "point2"), lunges in a dash series at a hero
// in reach on the side it guards, and after 10 s of pacing shoots once along
// that side, rests, charges in a second series, turns and walks to the other
// post.
//
//   "stop" (2 s) -> "gopoint1" -> "runpoint1" (pacing) -> hero in reach on
//   the guarded side: "beforeattack1" (row 0 col 14) -> "attack1" (row 0 col
//   18 periods of col 16 at col 15) -> back to pacing; 10 s of pacing:
//   "attack2" (row 1 col 17, the shot at col 18) -> "stay" (3 s) ->
//   "beforeattack3" (row 2 col 14) -> "attack3" (row 2 col 18 periods of col
//   16 at col 15) -> turn -> "gopoint2" -> "runpoint2" ... and back.
//
// The shot is row 1's file (column 7) at the object's position + (+-10, 24),
// flying at row 1 column 15 along the guarded side.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss3 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss3";
    static constexpr float WALK_PERIOD = 1.0f;
    static constexpr float STAY_TIME = 3.0f;
    static constexpr float STOP_TIME = 2.0f;
    static constexpr float DEAD_PERIOD = 2.0f;
    static constexpr float PACE_LIMIT = 10.0f;   // seconds of pacing before the shot
    static constexpr float PACE_BAND = 1.0f;     // physics units beside the post
    static constexpr float SHOT_X = 10.0f, SHOT_Y = 24.0f; // scene units from the object

    enum Side : u32
    {
        SIDE_POINT1 = 0, // guards "point1", attacks towards negative x
        SIDE_POINT2 = 1, // guards "point2", attacks towards positive x
    };

    // One reference for the caller.
    static Boss3* Create();

    // Touch damage, the melee colliders moved to their nodes.
    void update(float fFrameTime) override;

    // State actions.
    void onBeforeAttack1Period(bool bEntered);
    void onBeforeAttack1Tick(float fFrameTime);
    void onBeforeAttack3Period(bool bEntered);
    void onBeforeAttack3Tick(float fFrameTime);
    void onWalkPeriod(bool bEntered);
    void onRunPoint1Tick(float fFrameTime);
    void onRunPoint2Tick(float fFrameTime);
    void onGoPoint1Period(bool bEntered);
    void onGoPoint1Tick(float fFrameTime);
    void onGoPoint2Period(bool bEntered);
    void onGoPoint2Tick(float fFrameTime);
    void onAttack1Period(bool bEntered);
    void onAttack1Tick(float fFrameTime);
    void onAttack2Period(bool bEntered);
    void onAttack2Tick(float fFrameTime);
    void onShot();
    void onAttack3Period(bool bEntered);
    void onAttack3Tick(float fFrameTime);
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);
    void onStopTick(float fFrameTime);

    u32 getSide() const { return m_nSide; }
    i32 getRepeat() const { return m_nRepeat; }
    float getPaceTime() const { return m_fPaceTime; }

protected:
    Boss3();
    ~Boss3() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;

private:
    enum Fault : u32
    {
        FAULT_POINT1,
        FAULT_POINT2,
        FAULT_SHOT_TURN,
    };

    // The walking velocity by the facing, the vertical speed kept.
    void walk(u32 nFacing);
    // Walk to the post; there once past its x in the walking direction.
    void goTo(u32 nSide);
    // Shuttle beside the post, count the pace time, shoot or lunge.
    void pace(u32 nSide, float fFrameTime);
    // One frame of a dash series of the row; true when its last period ended.
    bool dashSeries(u32 nRow);
    // The post's x in physics units; false (logged once) without the post.
    bool postX(u32 nSide, float& fX);

    u32 m_nSide = SIDE_POINT1;
    i32 m_nRepeat = 0;         // periods of the running dash series still to run
    float m_fPaceTime = 0.0f;  // seconds of pacing since the last walk to a post
};

class FClass_Boss3 : public GameClass<Boss3>
{
};

} // namespace Vozurur
