#pragma once
// The scene-core classes.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Animatable;
class Animation;
class AnimationNotify;
class Node;
class Camera;
class Entity;
class Entity2D;
class ProjectionVolume;
class LightEntity;
class DirectionalLight;

CORE_ENGINE_CLASS(Animatable, CU::Object, "Core.Animatable");
CORE_ENGINE_CLASS(Animation, CU::Object, "Core.Animation");
CORE_ENGINE_CLASS(AnimationNotify, CU::Component, "Core.AnimationNotify");
CORE_ENGINE_CLASS(Node, Animatable, "Core.Node");
CORE_ENGINE_CLASS(Camera, Node, "Core.Camera");
CORE_ENGINE_CLASS(Entity, Animatable, "Core.Entity");
CORE_ENGINE_CLASS(Entity2D, Entity, "Core.Entity2D");
CORE_ENGINE_CLASS(ProjectionVolume, Entity, "Core.ProjectionVolume");
CORE_ENGINE_CLASS(LightEntity, Entity, "Core.LightEntity");
CORE_ENGINE_CLASS(DirectionalLight, LightEntity, "Core.DirectionalLight");

} // namespace Core
