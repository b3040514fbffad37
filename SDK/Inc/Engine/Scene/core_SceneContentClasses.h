#pragma once
// The classes content makes inside the scene, in registration order: the
// animation notifies (made from loader records, never by name) and the game
// object (creatable by name). The cutscene classes its objects hold are the
// cutscene module's (Engine/CutScene/core_CutSceneClasses.h).
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class AnmNotify_Sound;
class AnmNotify_NativeCode;
class AnmNotify_Ske2ParPlay;
class AnmNotify_Ske2ParStop;
class AnmNotify_Ske2ChgAtt;
class GameObject;

CORE_ENGINE_CLASS(AnmNotify_Sound, AnimationNotify, "Core.AnmNotify_Sound");
CORE_ENGINE_CLASS(AnmNotify_NativeCode, AnimationNotify, "Core.AnmNotify_NativeCode");
CORE_ENGINE_CLASS(AnmNotify_Ske2ParPlay, AnimationNotify, "Core.AnmNotify_Ske2ParPlay");
CORE_ENGINE_CLASS(AnmNotify_Ske2ParStop, AnimationNotify, "Core.AnmNotify_Ske2ParStop");
CORE_ENGINE_CLASS(AnmNotify_Ske2ChgAtt, AnimationNotify, "Core.AnmNotify_Ske2ChgAtt");
CORE_ENGINE_CLASS(GameObject, Node, "Core.GameObject");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterSceneContentClasses();

} // namespace Core
