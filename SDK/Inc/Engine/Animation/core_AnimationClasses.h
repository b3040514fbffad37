#pragma once
// Registers the animation notifies with the class service, after the scene-core
// classes they derive from: "Core.AnmNotify_Sound", "Core.AnmNotify_NativeCode",
// "Core.AnmNotify_Ske2ParPlay", "Core.AnmNotify_Ske2ParStop" and
// "Core.AnmNotify_Ske2ChgAtt" (under "Core.AnimationNotify"); none is creatable
// by name. Runs once; the constructors of these classes call it.

namespace Core {

void RegisterAnimationClasses();

} // namespace Core
