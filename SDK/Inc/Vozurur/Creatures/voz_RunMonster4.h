#pragma once
// "Vozurur.RunMonster4": the fourth melee walker. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class RunMonster4 : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster4";

    // One reference for the caller.
    static RunMonster4* Create();

protected:
    RunMonster4();
    ~RunMonster4() override = default;
};

class FClass_RunMonster4 : public GameClass<RunMonster4>
{
};

} // namespace Vozurur
