#pragma once
// "Vozurur.FlyMonster1": a flying monster that shoots. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class FlyMonster1 : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.FlyMonster1";

    // One reference for the caller.
    static FlyMonster1* Create();

protected:
    FlyMonster1();
    ~FlyMonster1() override = default;
};

class FClass_FlyMonster1 : public GameClass<FlyMonster1>
{
};

} // namespace Vozurur
