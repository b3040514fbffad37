#pragma once
// The classes content makes inside the scene: the scene manager (under
// "CU.Object"), creatable by name. The game object is its own module's
// (Engine/GameObject/core_GameObjectClasses.h); the animation notifies are the
// animation module's (Engine/Animation/core_AnimationClasses.h).
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class SceneManager;

CORE_ENGINE_CLASS(SceneManager, CU::Object, "Core.SceneManager");

} // namespace Core
