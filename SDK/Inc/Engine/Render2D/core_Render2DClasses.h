#pragma once
// The 2D renderable bases, in registration order.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class Simple2D;
class Compounded2D;
class Material2D;

CORE_ENGINE_CLASS(Simple2D, Entity2D, "Core.Simple2D");
CORE_ENGINE_CLASS(Compounded2D, Entity2D, "Core.Compounded2D");

// The 2D material, a component of any 2D entity. Registered right after the
// text effects, apart from the entity bases.
CORE_ENGINE_CLASS(Material2D, CU::Component, "Core.Material2D");

void RegisterRender2DClasses();
void RegisterMaterial2DClasses();

} // namespace Core
