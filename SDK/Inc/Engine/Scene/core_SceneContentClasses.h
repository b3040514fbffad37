#pragma once
// Registers the classes content makes inside the scene with the class service,
// after the scene-core classes they derive from: "Core.GameObject" (under
// "Core.Node") and "Core.SceneManager" (under "CU.Object"), both creatable by
// name, with the cutscene classes game objects hold
// (Engine/CutScene/core_CutSceneClasses.h).
// Runs once; the constructors of these classes call it.

namespace Core {

void RegisterSceneContentClasses();

} // namespace Core
