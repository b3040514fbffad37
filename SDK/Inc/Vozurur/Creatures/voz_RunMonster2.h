#pragma once
// "Vozurur.RunMonster2" (monster kind 103): the second melee walker. A run of
// column-15 attacks (truncated; a value below 1 counts as 1, so a run always
// ends), each column 13 seconds with the model's "attack" restarted, then
// "stay"; every frame of the run it strikes with the box on its facing side.
#include "Vozurur/Creatures/voz_MeleeWalker.h"

namespace Vozurur {

class RunMonster2 : public MeleeWalker
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster2";

    // One reference for the caller.
    static RunMonster2* Create();

    // Body pass, strike on the facing side, strike boxes moved.
    void update(float fFrameTime) override;

    // Attacks still to come in the current run.
    i32 getAttacksLeft() const { return m_nAttacksLeft; }
    // Attacks in a run: column 15 truncated, at least 1.
    u32 getAttacksPerRun() const;

protected:
    RunMonster2();
    ~RunMonster2() override = default;

    void onStatesBuilt() override;
    void beginAttack() override;
    void endAttack() override;

private:
    i32 m_nAttacksLeft = 0;
};

class FClass_RunMonster2 : public GameClass<RunMonster2>
{
};

} // namespace Vozurur
