#pragma once
// The 2D renderable bases.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class Simple2D;
class Compounded2D;
class Material2D;

CORE_ENGINE_CLASS(Simple2D, Entity2D, "Core.Simple2D");
CORE_ENGINE_CLASS(Compounded2D, Entity2D, "Core.Compounded2D");

// The 2D material, a component of any 2D entity.
CORE_ENGINE_CLASS(Material2D, CU::Component, "Core.Material2D");

} // namespace Core
