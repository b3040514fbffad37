#pragma once
// The registered names of the level classes. Their descriptors are registered
// with the engine classes; the objects take their class by name, so a map
// built before (or without) those descriptors still works, classless.
#include "Engine/Classes/core_EngineClass.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

constexpr const char* CLASS_TILED_MAP = "Core.TiledMap";
constexpr const char* CLASS_TILED_MAP_LAYER = "Core.TiledMapLayer";
constexpr const char* CLASS_ORTHO_TILED_LAYER = "Core.OrthoTiledLayer";
constexpr const char* CLASS_ISO_TILED_LAYER = "Core.IsoTiledLayer";

// Makes sure the engine classes are registered before a name is looked up.
inline Utils::String LevelClassName(const char* szName)
{
    EnsureEngineClasses();
    return Utils::String(szName);
}

} // namespace Core
