#pragma once
// Registers the classes content makes inside the scene with the class service,
// after the scene-core classes they derive from: the notifies
// "Core.AnmNotify_Sound", "Core.AnmNotify_NativeCode",
// "Core.AnmNotify_Ske2ParPlay", "Core.AnmNotify_Ske2ParStop" and
// "Core.AnmNotify_Ske2ChgAtt" (under "Core.AnimationNotify"), "Core.CutScene"
// (under "Core.Animatable") and "Core.GameObject" (under "Core.Node"), the last
// two creatable by name.
// Runs once; the constructors of these classes call it.

namespace Core {

void RegisterSceneContentClasses();

} // namespace Core
