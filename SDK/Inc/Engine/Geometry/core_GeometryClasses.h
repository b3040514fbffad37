#pragma once
// The 3D entity classes: the geometry-entity base and
// the model-interface class (both abstract, under "Core.Entity" and
// "Core.GeomEntity"), models, made by name from their file, and the models'
// skeleton animations (abstract, under "Core.Animation").
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class GeomEntity;
class IModel; // a registered name only: no object has this class
class Model;
class SkeletonAnimation;

CORE_ENGINE_CLASS(GeomEntity, Entity, "Core.GeomEntity");
CORE_ENGINE_CLASS(IModel, GeomEntity, "Core.IModel");
CORE_ENGINE_CLASS(Model, GeomEntity, "Core.Model");
CORE_ENGINE_CLASS(SkeletonAnimation, Animation, "Core.SkeletonAnimation");

} // namespace Core
