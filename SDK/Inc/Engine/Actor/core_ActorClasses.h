#pragma once
// The classes of actors: "Core.Actor" (abstract; the game registers its
// creature classes under it).
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Actor;

CORE_ENGINE_CLASS(Actor, CU::Component, "Core.Actor");

} // namespace Core
