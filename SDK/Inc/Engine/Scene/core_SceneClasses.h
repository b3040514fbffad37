#pragma once
// Registers the scene-core classes with the class service, parents first:
//   "Core.Animatable", "Core.Animation" (under "CU.Object"), "Core.AnimationNotify"
//   (under "CU.Component"), "Core.Node", "Core.Camera", "Core.Entity",
//   "Core.Entity2D", "Core.ProjectionVolume", "Core.LightEntity",
//   "Core.DirectionalLight".
// Runs once; the constructors of these classes call it, so that their objects
// know their class even before the engine root registers everything.

namespace Core {

void RegisterSceneClasses();

} // namespace Core
