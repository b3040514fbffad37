#pragma once
// The classes of actors and scenes, in registration order: "Core.Actor"
// (abstract; the game registers its creature classes under it) and
// "Core.SceneManager" (creatable by name).
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Actor;
class SceneManager;

CORE_ENGINE_CLASS(Actor, CU::Component, "Core.Actor");
CORE_ENGINE_CLASS(SceneManager, CU::Object, "Core.SceneManager");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterActorClasses();

} // namespace Core
