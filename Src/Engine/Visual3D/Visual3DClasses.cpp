// The 3D visuals' descriptors. None is
// created by name: their owners make them.
#include "Component/cu_Class.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

void RegisterParticleClasses(); // ParticleClasses.cpp

namespace {

class FClass_BillboardGroup : public CU::FCComponent
{
public:
    FClass_BillboardGroup() { setName(EngineClass<BillboardGroup>::NAME); }
};

class FClass_SurfaceChain : public CU::FCComponent
{
public:
    FClass_SurfaceChain() { setName(EngineClass<SurfaceChain>::NAME); }
};

class FClass_Ribbon : public CU::FCComponent
{
public:
    FClass_Ribbon() { setName(EngineClass<Ribbon>::NAME); }
};

} // namespace

CU::FClass* EngineClass<BillboardGroup>::newDescriptor() { return new FClass_BillboardGroup(); }
CU::FClass* EngineClass<SurfaceChain>::newDescriptor() { return new FClass_SurfaceChain(); }
CU::FClass* EngineClass<Ribbon>::newDescriptor() { return new FClass_Ribbon(); }

} // namespace Core
