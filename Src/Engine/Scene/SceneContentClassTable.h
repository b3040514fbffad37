#pragma once
// The registered descriptors of the classes content makes inside the scene
// (game objects, scene managers), looked up once so that
// constructors and class tests need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum SceneContentClassId
{
    CONTENT_CLASS_GAME_OBJECT,
    CONTENT_CLASS_SCENE_MANAGER,
    CONTENT_CLASS_COUNT
};

// The descriptor registered under the class's name (registering these classes,
// and the scene classes they derive from, on first use); null only when the
// class service refused it.
CU::FClass* GetSceneContentClass(SceneContentClassId id);

} // namespace Core
