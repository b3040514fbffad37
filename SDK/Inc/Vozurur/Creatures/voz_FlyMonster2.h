#pragma once
// "Vozurur.FlyMonster2" (spawn type 4, every kind but 201): flies like
// Vozurur::FlyMonster and sways up and down between its home height +- half
// of column 10 (Vozurur::FlyingMover).
#include "Vozurur/Creatures/voz_FlyingMover.h"

namespace Vozurur {

class FlyMonster2 : public FlyingMover
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.FlyMonster2";

    // One reference for the caller.
    static FlyMonster2* Create();

protected:
    FlyMonster2();
    ~FlyMonster2() override = default;
};

class FClass_FlyMonster2 : public GameClass<FlyMonster2>
{
};

} // namespace Vozurur
