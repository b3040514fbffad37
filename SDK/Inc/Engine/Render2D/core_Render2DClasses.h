#pragma once
// The 2D renderable bases, in registration order.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class Simple2D;
class Compounded2D;

CORE_ENGINE_CLASS(Simple2D, Entity2D, "Core.Simple2D");
CORE_ENGINE_CLASS(Compounded2D, Entity2D, "Core.Compounded2D");

void RegisterRender2DClasses();

} // namespace Core
