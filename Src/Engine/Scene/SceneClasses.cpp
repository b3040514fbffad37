// The class descriptors of the scene core other than nodes, cameras and
// animations (which sit beside their classes).
#include "Classes/VisibleInstance.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Scene/AnimationClass.h"

namespace Core {

namespace {

class FClass_Animatable : public CU::FCComponent
{
public:
    FClass_Animatable() { setName(EngineClass<Animatable>::NAME); }
};

class FClass_Entity : public CU::FCComponent
{
public:
    FClass_Entity()
    {
        setName(EngineClass<Entity>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
    }
};

class FClass_Entity2D : public FClass_Entity
{
public:
    FClass_Entity2D() { setName(EngineClass<Entity2D>::NAME); }
};

class FClass_ProjectionVolume : public FClass_Entity
{
public:
    FClass_ProjectionVolume() { setName(EngineClass<ProjectionVolume>::NAME); }
};

class FClass_LightEntity : public FClass_Entity
{
public:
    FClass_LightEntity()
    {
        setName(EngineClass<LightEntity>::NAME);
        bind("LightColor", &LightEntity::getColor, &LightEntity::setColor);
    }
};

class FClass_DirectionalLight : public VisibleInstanceClass<FClass_LightEntity>
{
public:
    FClass_DirectionalLight() { setName(EngineClass<DirectionalLight>::NAME); }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, DirectionalLight::create());
    }
};

} // namespace

CU::FClass* EngineClass<Animatable>::newDescriptor() { return new FClass_Animatable(); }
CU::FClass* EngineClass<Animation>::newDescriptor() { return new FClass_Animation(); }
CU::FClass* EngineClass<AnimationNotify>::newDescriptor() { return new FClass_AnimationNotify(); }
CU::FClass* EngineClass<Entity>::newDescriptor() { return new FClass_Entity(); }
CU::FClass* EngineClass<Entity2D>::newDescriptor() { return new FClass_Entity2D(); }
CU::FClass* EngineClass<ProjectionVolume>::newDescriptor() { return new FClass_ProjectionVolume(); }
CU::FClass* EngineClass<LightEntity>::newDescriptor() { return new FClass_LightEntity(); }
CU::FClass* EngineClass<DirectionalLight>::newDescriptor() { return new FClass_DirectionalLight(); }

} // namespace Core
