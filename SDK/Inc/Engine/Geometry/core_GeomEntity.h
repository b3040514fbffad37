#pragma once
// Base of every 3D drawable entity (models, 3D particle systems, billboard
// groups, ribbons, surface chains): an entity with an ordered list of the 3D
// pipeline's renderables and a local bounding box. The list does not own its
// entries: each subclass makes and destroys its renderables and keeps the
// list in step. Registered as "Core.GeomEntity" (under "Core.Entity"), never
// created by name.
#include <vector>

#include "Engine/Render/core_IQueueable3D.h"
#include "Engine/Scene/core_Entity.h"

namespace Core {

class GeomEntity : public Entity, public IQueueable3D
{
public:
    // The local box: null extent until a subclass sets it.
    const Math::AABB& getBoundingBox() override { return m_LocalBox; }
    // Culled by default; systems that follow the camera answer false.
    bool isCullable() const override { return true; }

    // Asserts the index (a programming error); null past the end.
    Renderable* GetRenderable(u32 ind) const override;
    u32 GetRenderableCount() const override { return u32(m_Renderables.size()); }

protected:
    GeomEntity();
    ~GeomEntity() override;

    Math::AABB m_LocalBox;
    std::vector<Renderable*> m_Renderables; // not owned
};

} // namespace Core
