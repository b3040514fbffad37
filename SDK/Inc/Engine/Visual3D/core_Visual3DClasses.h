#pragma once
// The 3D visual classes, in registration order, all under "Core.GeomEntity"
// and made by their owners rather than by name: billboard groups, surface
// chains and the ribbons built on them.
#include "Engine/Geometry/core_GeometryClasses.h"

namespace Core {

class BillboardGroup;
class SurfaceChain;
class Ribbon;

CORE_ENGINE_CLASS(BillboardGroup, GeomEntity, "Core.BillboardGroup");
CORE_ENGINE_CLASS(SurfaceChain, GeomEntity, "Core.SurfaceChain");
CORE_ENGINE_CLASS(Ribbon, GeomEntity, "Core.Ribbon");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterVisual3DClasses();

} // namespace Core
