#include "Engine/Level/core_OrthoTiledLayer.h"

#include "Level/LevelClassNames.h"

namespace Core {

OrthoTiledLayer* OrthoTiledLayer::Create(const Utils::String& name)
{
    return new OrthoTiledLayer(name);
}

OrthoTiledLayer::OrthoTiledLayer(const Utils::String& name) : TiledMapLayer(KIND_ORTHO, name)
{
    setClass(LevelClassName(CLASS_ORTHO_TILED_LAYER));
}

void OrthoTiledLayer::Submit()
{
    drawRootNode();
}

} // namespace Core
