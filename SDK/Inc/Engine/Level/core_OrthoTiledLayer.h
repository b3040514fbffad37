#pragma once
// The layer of ordinary side-view levels: its content drawn in its sort mode.
#include "Engine/Level/core_TiledMapLayer.h"

namespace Core {

class OrthoTiledLayer : public TiledMapLayer
{
public:
    // A new layer (one reference), class "Core.OrthoTiledLayer".
    static OrthoTiledLayer* Create(const Utils::String& name);

    void Submit() override;

protected:
    explicit OrthoTiledLayer(const Utils::String& name);
    ~OrthoTiledLayer() override = default;
};

} // namespace Core
