#pragma once
// The classes of actors: "Core.Actor" (abstract; the game registers its
// creature classes under it).
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Actor;

CORE_ENGINE_CLASS(Actor, CU::Component, "Core.Actor");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterActorClasses();

} // namespace Core
