#pragma once
// What a physics device needs to start a world.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Types.h"

namespace Phys {

struct WorldDesc
{
    WorldDesc() : gravity(Math::Vector3::ZERO), flag(false), word(1) {}

    Math::Vector3 gravity; // acceleration of every body, physics units per second squared; x and y are used
    bool flag;             // kept with the description; the 2D device does not read it
    u32 word;              // kept with the description; the 2D device does not read it
};

} // namespace Phys
