#pragma once
// The 2D renderable bases, in registration order (parents first). Neither can
// be created by name; the flat visuals register under them.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Entity2D;
class Simple2D;
class Compounded2D;

CORE_ENGINE_CLASS(Simple2D, Entity2D, "Core.Simple2D");
CORE_ENGINE_CLASS(Compounded2D, Entity2D, "Core.Compounded2D");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterRender2DClasses();

} // namespace Core
