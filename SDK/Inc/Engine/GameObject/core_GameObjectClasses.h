#pragma once
// The game object's class (under "Core.Node"), creatable by name. It sits above
// the scene core and the cutscene player: a game object holds nodes, entities
// and a cutscene, while cutscene commands drive nodes.
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class GameObject;

CORE_ENGINE_CLASS(GameObject, Node, "Core.GameObject");

} // namespace Core
