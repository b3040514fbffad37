#pragma once
// The classes of the animation notifies: made from loader
// records, never by name (under "Core.AnimationNotify", a scene-core class).
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

class AnmNotify_Sound;
class AnmNotify_NativeCode;
class AnmNotify_Ske2ParPlay;
class AnmNotify_Ske2ParStop;
class AnmNotify_Ske2ChgAtt;

CORE_ENGINE_CLASS(AnmNotify_Sound, AnimationNotify, "Core.AnmNotify_Sound");
CORE_ENGINE_CLASS(AnmNotify_NativeCode, AnimationNotify, "Core.AnmNotify_NativeCode");
CORE_ENGINE_CLASS(AnmNotify_Ske2ParPlay, AnimationNotify, "Core.AnmNotify_Ske2ParPlay");
CORE_ENGINE_CLASS(AnmNotify_Ske2ParStop, AnimationNotify, "Core.AnmNotify_Ske2ParStop");
CORE_ENGINE_CLASS(AnmNotify_Ske2ChgAtt, AnimationNotify, "Core.AnmNotify_Ske2ChgAtt");

} // namespace Core
