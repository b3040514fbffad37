#include "Engine/Geometry/core_GeomEntity.h"

#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

class FClass_GeomEntity : public CU::FCComponent
{
public:
    FClass_GeomEntity() { setName("Core.GeomEntity"); }
};

CU::FClass* GeomEntityClass()
{
    static CU::FClass* const s_pClass = [] {
        RegisterSceneClasses();
        return CU::ComponentService::getInstance()->Register<FClass_GeomEntity>("Core.Entity");
    }();
    return s_pClass;
}

} // namespace

void RegisterGeometryClasses()
{
    GeomEntityClass();
}

GeomEntity::GeomEntity()
{
    setClass(GeomEntityClass());
}

GeomEntity::~GeomEntity() = default;

Renderable* GeomEntity::GetRenderable(u32 ind) const
{
    return ENGINE_ASSERT(ind < m_Renderables.size()) ? m_Renderables[ind] : nullptr;
}

} // namespace Core
