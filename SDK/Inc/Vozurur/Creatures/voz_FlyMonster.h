#pragma once
// "Vozurur.FlyMonster": a flying monster. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class FlyMonster : public AEntity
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
