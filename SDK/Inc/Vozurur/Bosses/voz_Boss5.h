#pragma once
// "Vozurur.Boss5", the boss of the fifth chapter (stage key "s46"): it moves
// only in straight glides and dashes between marked places of its stage,
// placing its body and its node by hand every frame, and always faces the
// hero.
//
//   "stop" (1 s) -> "gopoint" (1 s glide to "point1".."point3") ->
//   "beforeattack" (3 s) -> "attack" (row 0: N0 arrows at the hero, T0 s
//   apart, lasting (N0 - 1) T0 + T0 / 2) -> "beforeattack1" (5 s) ->
//   "attack1" (five dashes of row 1 col 12 s each to "point4".."point9",
//   never twice in a row to the same, hurting through "atk1") -> "gopoint".
//
// Row 0 gives hit points, damage, experience, the arrow file (col 7), the
// arrow speed (col 15), N0 (col 16) and T0 (col 17); row 1 col 12, kept
// unscaled, the dash time. A dash time of 0 or less, or a unit scale of 0,
// would divide by zero: the boss refuses to start (logged) and stays inert.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss5 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss5";
    static constexpr float STOP_TIME = 1.0f;
    static constexpr float GLIDE_TIME = 1.0f;
    static constexpr float AIM_TIME = 3.0f;
    static constexpr float DASH_WIND_UP = 5.0f;
    static constexpr float DEAD_PERIOD = 2.0f;
    static constexpr u32 DASHES = 5;
    static constexpr i32 FIRST_GLIDE_POINT = 1, LAST_GLIDE_POINT = 3;
    static constexpr i32 FIRST_DASH_POINT = 4, LAST_DASH_POINT = 9;

    // One reference for the caller.
    static Boss5* Create();

    // Touch damage, facing the hero, "atk1" moved to its node.
    void update(float fFrameTime) override;
    // One arrow from the figure's centre at the hero (row 0).
    void shootArrow();

    // State actions.
    void onStopPeriod(bool bEntered);
    void onStopTick(float fFrameTime);
    void onGlidePeriod(bool bEntered);
    void onGlideTick(float fFrameTime);
    void onAimPeriod(bool bEntered);
    void onAimTick(float fFrameTime);
    void onVolleyPeriod(bool bEntered);
    void onVolleyTick(float fFrameTime);
    void onDashWindUpPeriod(bool bEntered);
    void onDashWindUpTick(float fFrameTime);
    void onDashPeriod(bool bEntered);
    void onDashTick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    u32 getDashCount() const { return m_nDashCount; }
    u32 getLastPoint() const { return m_nLastPoint; }
    const Math::Vector3& getMoveVelocity() const { return m_vMoveVelocity; }
    Phys::RigidBody2D* getAttack() const { return m_pAttackL; }

protected:
    Boss5();
    ~Boss5() override = default;

    bool canStart() override;
    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;

private:
    // The velocity that brings the body to the point in the time; false
    // (the boss standing; logged once) when the stage has no such point.
    bool headFor(i32 nPoint, float fTime);

    float m_fShotTimer = 0.0f;    // seconds since the last shot of "attack"
    u32 m_nDashCount = 0;         // dashes of "attack1" still to start
    Math::Vector3 m_vMoveVelocity = Math::Vector3::ZERO; // physics units a second
    u32 m_nLastPoint = 0;         // where the last dash went; 0 before the first
    // m_pAttackL of the frame is the body of "atk1".
    bool m_bPointReported = false; // a missing point was logged
};

class FClass_Boss5 : public GameClass<Boss5>
{
};

} // namespace Vozurur
