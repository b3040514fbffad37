#include "Engine/Geometry/core_GeomEntity.h"

#include "Engine/Geometry/core_GeometryClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

GeomEntity::GeomEntity()
{
    setClass(GetEngineClass<GeomEntity>());
}

GeomEntity::~GeomEntity() = default;

Renderable* GeomEntity::GetRenderable(u32 ind) const
{
    return ENGINE_ASSERT(ind < m_Renderables.size()) ? m_Renderables[ind] : nullptr;
}

} // namespace Core
