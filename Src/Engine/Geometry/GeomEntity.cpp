#include "Engine/Geometry/core_GeomEntity.h"

#include "Component/cu_Class.h"
#include "Engine/Geometry/core_GeometryClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

class FClass_GeomEntity : public CU::FCComponent
{
public:
    FClass_GeomEntity() { setName(EngineClass<GeomEntity>::NAME); }
};

class FClass_Model : public CU::FCComponent
{
public:
    FClass_Model() { setName(EngineClass<Model>::NAME); }
};

} // namespace

CU::FClass* EngineClass<GeomEntity>::newDescriptor() { return new FClass_GeomEntity(); }
CU::FClass* EngineClass<Model>::newDescriptor() { return new FClass_Model(); }

void RegisterGeometryClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<GeomEntity>();
    RegisterEngineClass<Model>();
}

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
