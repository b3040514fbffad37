#pragma once
// Registers the classes content makes inside the scene with the class service,
// after the scene-core classes they derive from: "Core.CutScene" (under
// "Core.Animatable"), "Core.GameObject" (under "Core.Node") and
// "Core.SceneManager" (under "CU.Object"), all creatable by name.
// Runs once; the constructors of these classes call it.

namespace Core {

void RegisterSceneContentClasses();

} // namespace Core
