#pragma once
// "Vozurur.RunMonster1" (monster kind 102): the first melee walker. One
// attack a cycle, the model's "attack" restarted; every frame of the attack
// it strikes with the box on its facing side.
#include "Vozurur/Creatures/voz_MeleeWalker.h"

namespace Vozurur {

class RunMonster1 : public MeleeWalker
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster1";

    // One reference for the caller.
    static RunMonster1* Create();

    // Body pass, strike on the facing side, strike boxes moved.
    void update(float fFrameTime) override;

protected:
    RunMonster1();
    ~RunMonster1() override = default;
};

class FClass_RunMonster1 : public GameClass<RunMonster1>
{
};

} // namespace Vozurur
