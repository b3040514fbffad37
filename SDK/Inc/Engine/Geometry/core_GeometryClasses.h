#pragma once
// The 3D geometry classes, in registration order: the geometry entity (under
// "Core.Entity", never created by name) and the model built from a geometry.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class GeomEntity;
class Model;

CORE_ENGINE_CLASS(GeomEntity, Entity, "Core.GeomEntity");
CORE_ENGINE_CLASS(Model, GeomEntity, "Core.Model");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterGeometryClasses();

} // namespace Core
