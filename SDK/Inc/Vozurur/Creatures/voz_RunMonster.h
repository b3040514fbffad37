#pragma once
// "Vozurur.RunMonster" (monster kind 101): a walker that patrols its floor,
// turning at walls and ledges, and hurts the hero it touches by the record's
// column 3 every frame. One state, "run" (1 s: "move" asked for again each
// second).
#include "Vozurur/Creatures/voz_Walker.h"

namespace Vozurur {

class RunMonster : public Walker
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster";
    static constexpr float RUN_PERIOD = 1.0f;

    // One reference for the caller.
    static RunMonster* Create();

    // The controller's character, the probes, the state "run", walking left.
    void start() override;
    // Touch damage.
    void update(float fFrameTime) override;

    // "run" tick: turn at a blocked side and walk on.
    void onRunTick(float fFrameTime);

protected:
    RunMonster();
    ~RunMonster() override = default;
};

class FClass_RunMonster : public GameClass<RunMonster>
{
};

} // namespace Vozurur
