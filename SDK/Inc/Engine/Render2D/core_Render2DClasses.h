#pragma once
// The 2D renderable bases, in registration order (under "Core.Entity2D", a
// scene-core class). Neither is creatable by name: the flat visuals derived
// from them are.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class Simple2D;
class Compounded2D;

CORE_ENGINE_CLASS(Simple2D, Entity2D, "Core.Simple2D");
CORE_ENGINE_CLASS(Compounded2D, Entity2D, "Core.Compounded2D");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterRender2DClasses();

} // namespace Core
