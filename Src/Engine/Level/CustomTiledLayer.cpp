#include "Engine/Level/core_CustomTiledLayer.h"

namespace Core {

CustomTiledLayer* CustomTiledLayer::Create(const Utils::String& name)
{
    return new CustomTiledLayer(name);
}

CustomTiledLayer::CustomTiledLayer(const Utils::String& name) : TiledMapLayer(KIND_CUSTOM, name)
{
}

void CustomTiledLayer::Submit()
{
    drawRootNode();
}

} // namespace Core
