#pragma once
// The registered descriptors of the scene-core classes, looked up once so that
// constructors and class tests need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum SceneClassId
{
    SCENE_CLASS_ANIMATABLE,
    SCENE_CLASS_ANIMATION,
    SCENE_CLASS_ANIMATION_NOTIFY,
    SCENE_CLASS_NODE,
    SCENE_CLASS_CAMERA,
    SCENE_CLASS_ENTITY,
    SCENE_CLASS_ENTITY2D,
    SCENE_CLASS_PROJECTION_VOLUME,
    SCENE_CLASS_LIGHT_ENTITY,
    SCENE_CLASS_DIRECTIONAL_LIGHT,
    SCENE_CLASS_COUNT
};

// The descriptor registered under the class's name (registering the scene
// classes on first use); null only when the class service refused it.
CU::FClass* GetSceneClass(SceneClassId id);
// Its class id, for kind-of tests.
u32 GetSceneClassId(SceneClassId id);

} // namespace Core
