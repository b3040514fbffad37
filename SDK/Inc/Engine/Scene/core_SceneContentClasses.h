#pragma once
// The classes content makes inside the scene: the game
// object (under "Core.Node") and the scene manager (under "CU.Object"), both
// creatable by name. The cutscene classes game objects hold are the cutscene
// module's (Engine/CutScene/core_CutSceneClasses.h); the animation notifies are
// the animation module's (Engine/Animation/core_AnimationClasses.h).
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class GameObject;
class SceneManager;

CORE_ENGINE_CLASS(GameObject, Node, "Core.GameObject");
CORE_ENGINE_CLASS(SceneManager, CU::Object, "Core.SceneManager");

} // namespace Core
