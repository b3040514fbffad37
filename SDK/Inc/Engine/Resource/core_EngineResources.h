#pragma once
// The engine resource manager: the second resource manager beside the render
// device's, making geometry (type 2, "Geometry") and keyframe animation data
// (type 3, "AnimData") from files. Their New/Load functions live beside the
// resource types (core_Geometry.h, core_AnimationData.h).
#include "Tier0/Utils/util_Types.h"

namespace Base {
class BaseResourceManager;
}
namespace Vfs {
class FileSystem;
}

namespace Core {

// The engine root's manager when it holds one, else the engine's own (built on
// first call, filed in the root's resource-manager field).
Base::BaseResourceManager* GetResourceManager();
// The root's resource manager, or null while none is set (nothing is made).
Base::BaseResourceManager* FindResourceManager();
// Initialises the manager with the file system and registers the geometry and
// animation-data descriptors with it; 0 (31 for a null manager).
u32 InitResourceManager(Base::BaseResourceManager* manager, Vfs::FileSystem* fileSystem);

} // namespace Core
