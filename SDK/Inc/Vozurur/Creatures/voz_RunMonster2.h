#pragma once
// "Vozurur.RunMonster2": the second melee walker. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class RunMonster2 : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster2";

    // One reference for the caller.
    static RunMonster2* Create();

protected:
    RunMonster2();
    ~RunMonster2() override = default;
};

class FClass_RunMonster2 : public GameClass<RunMonster2>
{
};

} // namespace Vozurur
