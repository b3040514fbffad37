#pragma once
// "Vozurur.RunMonster3": the third melee walker. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class RunMonster3 : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster3";

    // One reference for the caller.
    static RunMonster3* Create();

protected:
    RunMonster3();
    ~RunMonster3() override = default;
};

class FClass_RunMonster3 : public GameClass<RunMonster3>
{
};

} // namespace Vozurur
