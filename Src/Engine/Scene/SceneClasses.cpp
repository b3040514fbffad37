// The class descriptors of the scene core, with the properties content sets on
// nodes, cameras, entities and lights. Creatable classes build their object
// with its factory, apply the stored values, then the initial visibility.
#include "Component/cu_ComponentService.h"
#include "Engine/core_Animation.h"
#include "Engine/core_AnimationNotify.h"
#include "Engine/core_Camera.h"
#include "Engine/core_DirectionalLight.h"
#include "Engine/core_Entity2D.h"
#include "Engine/core_SceneClasses.h"
#include "SceneClassTable.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[SCENE_CLASS_COUNT] = {
    "Core.Animatable", "Core.Animation",      "Core.AnimationNotify", "Core.Node",
    "Core.Camera",     "Core.Entity",         "Core.Entity2D",        "Core.ProjectionVolume",
    "Core.LightEntity", "Core.DirectionalLight",
};

// Base of the descriptors of classes content can create.
template <class Base> class CreatableClass : public Base
{
protected:
    // Applies the record's values to the new object and stores it, then
    // applies its initial visibility.
    template <class T> void storeVisible(CU::Component::CreateData* record, T* object)
    {
        this->storeInstance(record, object);
        if (record->m_pObject == object)
            object->applyInitVisible();
    }
};

class FClass_Animatable : public CU::FCComponent
{
public:
    FClass_Animatable() { setName(CLASS_NAMES[SCENE_CLASS_ANIMATABLE]); }
};

class FClass_Animation : public CU::FCComponent
{
public:
    FClass_Animation()
    {
        setName(CLASS_NAMES[SCENE_CLASS_ANIMATION]);
        bind("Name", &Animation::getName, &Animation::setName);
    }
};

class FClass_AnimationNotify : public CU::FCComponent
{
public:
    FClass_AnimationNotify() { setName(CLASS_NAMES[SCENE_CLASS_ANIMATION_NOTIFY]); }
};

// Content writes the authored transform: the local value and the initial copy.
class FClass_Node : public CreatableClass<CU::FCComponent>
{
public:
    FClass_Node()
    {
        setName(CLASS_NAMES[SCENE_CLASS_NODE]);
        bind("Name",        &Node::getName, &Node::setName);
        bind("Layer",       &Node::getLayer, &Node::setLayer);
        bind("InitVisible", &Node::getInitVisible, &Node::setInitVisible);
        bind("Position",    &Node::getPosition, [](Node* n, const Math::Vector3& v) { n->setPosition(v); n->setInitialPosition(v); });
        bind("Orientation", &Node::getOrientation, [](Node* n, const Math::Quaternion& q) { n->setOrientation(q); n->setInitialOrientation(q); });
        bind("Scale",       &Node::getScale, [](Node* n, const Math::Vector3& v) { n->setScale(v); n->setInitialScale(v); });
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, Node::create(nullptr, Utils::String()));
    }
};

class FClass_Camera : public FClass_Node
{
public:
    FClass_Camera()
    {
        setName(CLASS_NAMES[SCENE_CLASS_CAMERA]);
        bind("NearPlane", &Camera::getNearPlane, &Camera::setNearPlane);
        bind("FarPlane",  &Camera::getFarPlane, &Camera::setFarPlane);
        bind("FOV",       &Camera::getFov, &Camera::setFov); // radians, as stored
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, Camera::create(ProjectionVolume::PT_PERSPECTIVE, nullptr, Utils::String()));
    }
};

class FClass_Entity : public CU::FCComponent
{
public:
    FClass_Entity()
    {
        setName(CLASS_NAMES[SCENE_CLASS_ENTITY]);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
    }
};

class FClass_Entity2D : public FClass_Entity
{
public:
    FClass_Entity2D() { setName(CLASS_NAMES[SCENE_CLASS_ENTITY2D]); }
};

class FClass_ProjectionVolume : public FClass_Entity
{
public:
    FClass_ProjectionVolume() { setName(CLASS_NAMES[SCENE_CLASS_PROJECTION_VOLUME]); }
};

class FClass_LightEntity : public FClass_Entity
{
public:
    FClass_LightEntity()
    {
        setName(CLASS_NAMES[SCENE_CLASS_LIGHT_ENTITY]);
        bind("LightColor", &LightEntity::getColor, &LightEntity::setColor);
    }
};

class FClass_DirectionalLight : public CreatableClass<FClass_LightEntity>
{
public:
    FClass_DirectionalLight() { setName(CLASS_NAMES[SCENE_CLASS_DIRECTIONAL_LIGHT]); }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, DirectionalLight::create());
    }
};

struct SceneClassTable
{
    CU::FClass* m_apClasses[SCENE_CLASS_COUNT];

    SceneClassTable()
    {
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        // Parents before children.
        m_apClasses[SCENE_CLASS_ANIMATABLE] = service->Register<FClass_Animatable>("CU.Object");
        m_apClasses[SCENE_CLASS_ANIMATION] = service->Register<FClass_Animation>("CU.Object");
        m_apClasses[SCENE_CLASS_ANIMATION_NOTIFY] = service->Register<FClass_AnimationNotify>("CU.Component");
        m_apClasses[SCENE_CLASS_NODE] = service->Register<FClass_Node>("Core.Animatable");
        m_apClasses[SCENE_CLASS_CAMERA] = service->Register<FClass_Camera>("Core.Node");
        m_apClasses[SCENE_CLASS_ENTITY] = service->Register<FClass_Entity>("Core.Animatable");
        m_apClasses[SCENE_CLASS_ENTITY2D] = service->Register<FClass_Entity2D>("Core.Entity");
        m_apClasses[SCENE_CLASS_PROJECTION_VOLUME] = service->Register<FClass_ProjectionVolume>("Core.Entity");
        m_apClasses[SCENE_CLASS_LIGHT_ENTITY] = service->Register<FClass_LightEntity>("Core.Entity");
        m_apClasses[SCENE_CLASS_DIRECTIONAL_LIGHT] = service->Register<FClass_DirectionalLight>("Core.LightEntity");
    }
};

const SceneClassTable& Table()
{
    static const SceneClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterSceneClasses()
{
    Table();
}

CU::FClass* GetSceneClass(SceneClassId id)
{
    return id < SCENE_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

u32 GetSceneClassId(SceneClassId id)
{
    if (const CU::FClass* descriptor = GetSceneClass(id))
        return descriptor->getId();
    return CU::FClass::hashName(id < SCENE_CLASS_COUNT ? CLASS_NAMES[id] : "");
}

} // namespace Core
