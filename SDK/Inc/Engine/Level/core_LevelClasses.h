#pragma once
// The tiled map and its layers as engine classes: "Core.TiledMap" and
// "Core.TiledMapLayer" under "CU.Object", the two layer kinds under the layer.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class TiledMap;
class TiledMapLayer;
class OrthoTiledLayer;
class IsoTiledLayer;

CORE_ENGINE_CLASS(TiledMap, CU::Object, "Core.TiledMap");
CORE_ENGINE_CLASS(TiledMapLayer, CU::Object, "Core.TiledMapLayer");
CORE_ENGINE_CLASS(OrthoTiledLayer, TiledMapLayer, "Core.OrthoTiledLayer");
CORE_ENGINE_CLASS(IsoTiledLayer, TiledMapLayer, "Core.IsoTiledLayer");

} // namespace Core
