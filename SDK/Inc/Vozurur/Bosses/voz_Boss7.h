#pragma once
// "Vozurur.Boss7", the final boss (stage key "s66"): it flies in straight
// lines between the stage's points, summons two walking monsters and cannot
// be hurt until they are dead, then vanishes and shows itself again five
// times at random points, each time loosing a stream of aimed arrows or a
// burst of eight.
//
//   "stay" (2 s) -> "gopoint1" (1 s flight to "point1") -> "gopoint1done"
//   (5 s) -> "gopoint2" (1 s flight to "point2") -> "attack1" (summon; wait
//   until no monster lives) -> "beforemove" (3 s) -> five times: "move" (1 s
//   hidden, then to one of "point5".."point9") -> "movedone" (1 s) ->
//   "attack2" (row 1: N1 aimed arrows T1 s apart) or "attack3" (row 2: eight
//   arrows) -> "idle" (1 s) -> ... -> "gopoint1".
//
// Hits are ignored in "move" and "attack1"; the body does not hurt by touch
// in "move" and "movedone" and is out of the world from the start of "move"
// to the end of "movedone". Its win leaves the first-boss-win flag alone and
// fades the music out.
//
// Row 0 col 12 (x 0.25 as read) and cols 13 to 18 are the seven summons: the
// monster id v + 0.5 truncated, whose record must be a walker (kinds 101 to
// 105) to die and end the wait; any other value is logged and skipped.
#include "Vozurur/Bosses/voz_Boss.h"

namespace Vozurur {

class Boss7 : public Boss
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Boss7";
    static constexpr float STAY_TIME = 2.0f;
    static constexpr float FLIGHT_TIME = 1.0f;
    static constexpr float HOVER_TIME = 5.0f;
    static constexpr float SUMMON_PERIOD = 1.0f;
    static constexpr float BEFORE_MOVE_TIME = 3.0f;
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float IDLE_TIME = 1.0f;
    static constexpr float DEAD_PERIOD = 2.0f;
    static constexpr i32 TELEPORTS = 5;
    static constexpr i32 SUMMON_CHOICES = 7;
    static constexpr i32 FIRST_TELEPORT_POINT = 5, LAST_TELEPORT_POINT = 9;
    static constexpr i32 LAST_STREAM_DRAW = 10, LAST_ATTACK_DRAW = 20; // 0..10 the stream, 11..20 the burst
    static constexpr u32 BURST_ARROWS = 8;

    // One reference for the caller.
    static Boss7* Create();

    // Touch damage outside "dead", "move" and "movedone"; turning to the hero.
    void update(float fFrameTime) override;

    // Two monsters of one of the seven summon values.
    void summon();
    // One arrow of row 1 from the figure's centre at the hero.
    void aimedShot();
    // Eight arrows of row 2 from the figure's centre, along the axes and diagonals.
    void burst();
    // The monster id a summon value names: v + 0.5 truncated; -1 when the
    // value names none (not a finite number in range).
    static i32 SummonId(float fValue);

    // State actions.
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);
    void onFlight1Period(bool bEntered);
    void onFlight1Tick(float fFrameTime);
    void onHoverTick(float fFrameTime);
    void onFlight2Period(bool bEntered);
    void onFlight2Tick(float fFrameTime);
    void onSummonPeriod(bool bEntered);
    void onSummonTick(float fFrameTime);
    void onBeforeMovePeriod(bool bEntered);
    void onBeforeMoveTick(float fFrameTime);
    void onMovePeriod(bool bEntered);
    void onMoveTick(float fFrameTime);
    void onMoveDoneTick(float fFrameTime);
    void onStreamPeriod(bool bEntered);
    void onStreamTick(float fFrameTime);
    void onBurstPeriod(bool bEntered);
    void onBurstTick(float fFrameTime);
    void onIdleTick(float fFrameTime);
    void onDeadPeriod(bool bEntered);

    i32 getMovesLeft() const { return m_nMovesLeft; }
    const Math::Vector3& getFlight() const { return m_vFlight; }

protected:
    Boss7();
    ~Boss7() override = default;

    const Utils::String& buildStates() override;
    Utils::CFuncPtrWrapper* makeDeathCallback() override;
    bool isTouchHarmless() const override;
    bool ignoresHits() const override;
    void onWinRecorded() override;

private:
    // A flight to the point in FLIGHT_TIME; none (logged once) without the point.
    void startFlight(const char* pointName);
    // A sequence of the object's cutscene, once.
    void playSequence(const char* name);

    float m_fShotTime = 0.0f;                       // seconds since the last aimed shot
    Math::Vector3 m_vFlight = Math::Vector3::ZERO;  // physics units a second
    i32 m_nMovesLeft = 0;                           // teleports left in the series
    bool m_bPointReported = false;                  // a missing point was logged
};

class FClass_Boss7 : public GameClass<Boss7>
{
};

} // namespace Vozurur
