#pragma once
// "Vozurur.Archer": the archer. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class Archer : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Archer";

    // One reference for the caller.
    static Archer* Create();

protected:
    Archer();
    ~Archer() override = default;
};

class FClass_Archer : public GameClass<Archer>
{
};

} // namespace Vozurur
