#pragma once
// "Vozurur.RunMonster": a walking monster. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class RunMonster : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.RunMonster";

    // One reference for the caller.
    static RunMonster* Create();

protected:
    RunMonster();
    ~RunMonster() override = default;
};

class FClass_RunMonster : public GameClass<RunMonster>
{
};

} // namespace Vozurur
