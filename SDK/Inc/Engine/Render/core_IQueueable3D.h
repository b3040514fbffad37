#pragma once
// What the 3D pipeline queues from an entity: its renderables, and whether the
// pipeline culls it by its world box first. Geometry entities implement it
// beside their entity base, so the pipeline queues them without knowing them.
#include "Tier0/Utils/util_Types.h"

namespace Core {

class Renderable;

class IQueueable3D
{
public:
    virtual ~IQueueable3D() = default;

    // Whether the pipeline tests the world box against the camera before
    // queueing; systems that follow the camera answer false.
    virtual bool isCullable() const = 0;
    virtual u32 GetRenderableCount() const = 0;
    // Null past the end.
    virtual Renderable* GetRenderable(u32 ind) const = 0;
};

} // namespace Core
