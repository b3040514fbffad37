#pragma once
// The registered descriptors of the classes content makes inside the scene
// (animation notifies, game objects), looked up once so that
// constructors and class tests need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum SceneContentClassId
{
    CONTENT_CLASS_ANMNOTIFY_SOUND,
    CONTENT_CLASS_ANMNOTIFY_NATIVE_CODE,
    CONTENT_CLASS_ANMNOTIFY_SKE2PARPLAY,
    CONTENT_CLASS_ANMNOTIFY_SKE2PARSTOP,
    CONTENT_CLASS_ANMNOTIFY_SKE2CHGATT,
    CONTENT_CLASS_GAME_OBJECT,
    CONTENT_CLASS_COUNT
};

// The descriptor registered under the class's name (registering these classes,
// and the scene classes they derive from, on first use); null only when the
// class service refused it.
CU::FClass* GetSceneContentClass(SceneContentClassId id);

} // namespace Core
