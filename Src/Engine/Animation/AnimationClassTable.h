#pragma once
// The registered descriptors of the animation notifies, looked up once so that
// constructors and class tests need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum AnimationClassId
{
    ANIMATION_CLASS_ANMNOTIFY_SOUND,
    ANIMATION_CLASS_ANMNOTIFY_NATIVE_CODE,
    ANIMATION_CLASS_ANMNOTIFY_SKE2PARPLAY,
    ANIMATION_CLASS_ANMNOTIFY_SKE2PARSTOP,
    ANIMATION_CLASS_ANMNOTIFY_SKE2CHGATT,
    ANIMATION_CLASS_COUNT
};

// The descriptor registered under the class's name (registering these classes,
// and the scene classes they derive from, on first use); null only when the
// class service refused it.
CU::FClass* GetAnimationClass(AnimationClassId id);

} // namespace Core
