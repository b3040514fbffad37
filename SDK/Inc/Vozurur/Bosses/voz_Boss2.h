#pragma once
// "Vozurur.Boss2", the boss of the second chapter (stage key "s16"): an
// archer that never walks. It fires one of three volleys at the hero, closes,
// vanishes and shows itself again at one of the level's points "point1" to
// "point5"; an eye ("#eye") on its body follows the hero every frame.
//
//   "idle" (4 s) -> one of (r = RangeInt(0, 30)): r <= 10 "beforeattack" ->
//   "attack" (row 0: N0 aimed shots T0 apart); r <= 20 "beforeattack1" ->
//   "attack1" (row 1's arrows, still T0 apart, for row 1's N1, T1); else
//   "beforeattack2" -> "attack2" (row 2: eight arrows at once) -> "stay"
//   (5 s) -> "move" (1 s, closed: no body, hits ignored) -> teleport ->
//   "movedone" (1 s, harmless) -> the next choice.
//
// An attack of N shots T apart lasts (N - 1) T + T / 2. Every arrow deals row
// 0's damage. The body is a "Core.Collider2D" of its own.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss2 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss2";
    static constexpr float IDLE_TIME = 4.0f;
    static constexpr float MOVE_DONE_TIME = 1.0f;
    static constexpr float WIND_UP_TIME = 0.5f;
    static constexpr float STAY_TIME = 5.0f;
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float DEAD_PERIOD = 2.0f;
    static constexpr i32 POINT_COUNT = 5;        // "point1" ... "point5"
    static constexpr float AIM_ABOVE = 16.0f;    // scene units above the hero's feet
    static constexpr float EYE_X = 2.5f, EYE_Y = 22.0f, EYE_RADIUS = 4.0f;

    // One reference for the caller.
    static Boss2* Create();

    // Touch damage, the eye.
    void update(float fFrameTime) override;

    // One aimed arrow of row 0, of row 1; eight arrows of row 2.
    void shootArrow();
    void shootArrow1();
    void shootBurst();

    // State actions.
    void onIdlePeriod(bool bEntered);
    void onIdleTick(float fFrameTime);
    void onMoveDoneTick(float fFrameTime);
    void onBeforeAttackPeriod(bool bEntered);
    void onBeforeAttackTick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    void onBeforeAttack1Period(bool bEntered);
    void onBeforeAttack1Tick(float fFrameTime);
    void onAttack1Period(bool bEntered);
    void onAttack1Tick(float fFrameTime);
    void onBeforeAttack2Tick(float fFrameTime);
    void onAttack2Period(bool bEntered);
    void onAttack2Tick(float fFrameTime);
    void onStayTick(float fFrameTime);
    void onMovePeriod(bool bEntered);
    void onMoveTick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    float getShotTimer() const { return m_fShotTimer; }

protected:
    Boss2();
    ~Boss2() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;
    // Closed and showing again: no touch damage.
    bool isTouchHarmless() const override;
    // Closed: hits pass.
    bool ignoresHits() const override;

private:
    enum Fault : u32
    {
        FAULT_EYE,
        FAULT_POINT,
        FAULT_CUTSCENE,
    };

    // An aimed arrow of the row's file and speed from the figure's centre.
    void shootAimed(u32 nRow);
    // The volley: a shot whenever the timer reaches row 0's interval.
    void volley(float fFrameTime, bool bRestartFigure);
    // The next attack's wind-up by RangeInt(0, 30).
    void chooseAttack();
    // The node to the chosen point, the body with it.
    void teleport();
    void followHero();
    // Plays the object's cutscene sequence once.
    void playSequence(const Utils::String& name);

    float m_fShotTimer = 0.0f; // seconds since the running volley's last shot
};

class FClass_Boss2 : public GameClass<Boss2>
{
};

} // namespace Vozurur
