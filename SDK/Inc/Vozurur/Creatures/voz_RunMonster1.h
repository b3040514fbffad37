#pragma once
// "Vozurur.RunMonster1": the first melee walker. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class RunMonster1 : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster1";

    // One reference for the caller.
    static RunMonster1* Create();

protected:
    RunMonster1();
    ~RunMonster1() override = default;
};

class FClass_RunMonster1 : public GameClass<RunMonster1>
{
};

} // namespace Vozurur
