#pragma once
// How a collider without mass wants its body made (its "Usage" property).
#include "Tier0/Utils/util_Types.h"

namespace Phys {

enum BodyUsage : u32
{
    USAGE_DEFAULT = 0,   // static
    USAGE_KINEMATIC = 1, // moved by its velocity only
    USAGE_MANUAL = 2,    // dynamic of mass 1 that gravity ignores and never sleeps: driven by velocity
    USAGE_COUNT
};

} // namespace Phys
