#pragma once
// "Vozurur.RunMonster3" (monster kind 104): the third melee walker. One
// attack a cycle with the model's "attack" playing looping; every frame of the
// attack it strikes with both boxes.
#include "Vozurur/Creatures/voz_MeleeWalker.h"

namespace Vozurur {

class RunMonster3 : public MeleeWalker
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster3";

    // One reference for the caller.
    static RunMonster3* Create();

    // Strike boxes moved, body pass, strikes on the left and on the right.
    void update(float fFrameTime) override;

protected:
    RunMonster3();
    ~RunMonster3() override = default;

    // "attack" played looping, not restarted.
    void playAttack() override;
};

class FClass_RunMonster3 : public GameClass<RunMonster3>
{
};

} // namespace Vozurur
