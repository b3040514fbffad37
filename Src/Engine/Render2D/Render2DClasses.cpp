// The descriptors of the 2D renderable bases and the module's registration list.
#include "Engine/Render2D/core_Compounded2D.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Render2D/core_Simple2D.h"

namespace Core {

namespace {

class FClass_Simple2D : public CU::FCComponent
{
public:
    FClass_Simple2D()
    {
        setName(EngineClass<Simple2D>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
    }
};

class FClass_Compounded2D : public CU::FCComponent
{
public:
    FClass_Compounded2D()
    {
        setName(EngineClass<Compounded2D>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
    }
};

} // namespace

Compounded2D::Compounded2D()
{
    setClass(GetEngineClass<Compounded2D>());
}

CU::FClass* EngineClass<Simple2D>::newDescriptor() { return new FClass_Simple2D(); }
CU::FClass* EngineClass<Compounded2D>::newDescriptor() { return new FClass_Compounded2D(); }

void RegisterRender2DClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<Simple2D>();
    RegisterEngineClass<Compounded2D>();
}

} // namespace Core
