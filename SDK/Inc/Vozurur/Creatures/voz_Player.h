#pragma once
// "Vozurur.Player": the hero. An entity made by name from content or by the
// game's spawners.
#include "Vozurur/Entity/voz_AEntity.h"

namespace Vozurur {

class Player : public AEntity
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Player";

    // One reference for the caller.
    static Player* Create();

    // The level-up effect on the hero; drawn once the hero's combat is in.
    void showLevelUp() {}

protected:
    Player();
    ~Player() override = default;
};

class FClass_Player : public GameClass<Player>
{
};

} // namespace Vozurur
