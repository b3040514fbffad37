#pragma once
// "Vozurur.Chop": a debris piece. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class Chop : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Chop";

    // One reference for the caller.
    static Chop* Create();

protected:
    Chop();
    ~Chop() override = default;
};

class FClass_Chop : public GameClass<Chop>
{
};

} // namespace Vozurur
