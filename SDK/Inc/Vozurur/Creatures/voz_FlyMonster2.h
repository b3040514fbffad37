#pragma once
// "Vozurur.FlyMonster2": a diving flying monster. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class FlyMonster2 : public AEntity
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
