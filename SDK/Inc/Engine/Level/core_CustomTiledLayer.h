#pragma once
// The map's built-in default layer "##Default", drawn after every listed layer.
#include "Engine/Level/core_TiledMapLayer.h"

namespace Core {

class CustomTiledLayer : public TiledMapLayer
{
public:
    // A new layer (one reference), class "Core.TiledMapLayer".
    static CustomTiledLayer* Create(const Utils::String& name);

    void Submit() override;

protected:
    explicit CustomTiledLayer(const Utils::String& name);
    ~CustomTiledLayer() override = default;
};

} // namespace Core
