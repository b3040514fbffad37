#pragma once
// Registers the classes content makes inside the scene with the class service,
// after the scene-core classes they derive from: the notifies
// "Core.AnmNotify_Sound", "Core.AnmNotify_NativeCode",
// "Core.AnmNotify_Ske2ParPlay", "Core.AnmNotify_Ske2ParStop" and
// "Core.AnmNotify_Ske2ChgAtt" (under "Core.AnimationNotify") and
// "Core.GameObject" (under "Core.Node"), creatable by name, with the cutscene
// classes its objects hold (Engine/CutScene/core_CutSceneClasses.h).
// Runs once; the constructors of these classes call it.

namespace Core {

void RegisterSceneContentClasses();

} // namespace Core
