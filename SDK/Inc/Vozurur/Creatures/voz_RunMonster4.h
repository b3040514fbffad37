#pragma once
// "Vozurur.RunMonster4" (monster kind 105): the fourth melee walker. One
// attack a cycle, the model's "attack" restarted; the strike lands once,
// column 15 seconds into the attack, on what touches the box on its facing
// side then. A strike timed after the attack's end (column 15 > column 13)
// never lands.
#include "Vozurur/Creatures/voz_MeleeWalker.h"

namespace Vozurur {

class RunMonster4 : public MeleeWalker
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster4";

    // One reference for the caller.
    static RunMonster4* Create();

    // Body pass, strike boxes moved.
    void update(float fFrameTime) override;

    // The timed event of "attack".
    void onStrike();

protected:
    RunMonster4();
    ~RunMonster4() override = default;

    // The strike timed in "attack".
    void onStatesBuilt() override;
};

class FClass_RunMonster4 : public GameClass<RunMonster4>
{
};

} // namespace Vozurur
