#pragma once
// "Vozurur.FlyMonster" (spawn type 4, kind 201): flies left and right at a
// constant height, turning back at walls (Vozurur::FlyingMover).
#include "Vozurur/Creatures/voz_FlyingMover.h"

namespace Vozurur {

class FlyMonster : public FlyingMover
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.FlyMonster";

    // One reference for the caller.
    static FlyMonster* Create();

protected:
    FlyMonster();
    ~FlyMonster() override = default;
};

class FClass_FlyMonster : public GameClass<FlyMonster>
{
};

} // namespace Vozurur
