#pragma once
// Base of every 3D drawable unit a geometry entity hands to the 3D pipeline
// (sub-meshes of models, billboard groups, surface chains): which queue it
// goes to and the render datum drawn for it.
#include "Engine/Render/core_RenderData.h"

namespace Core {

class Renderable
{
public:
    enum : u32 { QUEUE_OPAQUE = 0, QUEUE_TRANSLUCENT = 1 };

    virtual ~Renderable() = default;
    // The datum to draw this frame; subclasses that build geometry lazily do it here.
    virtual RenderData* getRenderData() { return &m_RenderData; }

    u32 getQueueIndex() const { return m_nQueueIndex; }

protected:
    u32 m_nQueueIndex = QUEUE_OPAQUE; // from the material's translucency
    RenderData m_RenderData;
};

} // namespace Core
