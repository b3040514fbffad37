// The class descriptors of the scene core, with the properties content sets on
// nodes, cameras, entities and lights. Creatable classes build their object
// with its factory, apply the stored values, then the initial visibility.
#include <cmath>
#include <initializer_list>

#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "SceneClassTable.h"
#include "Tier0/Utils/util_Debug.h"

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

// A damaged file's NaN or infinity would spread through every derived transform.
bool isStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components)
{
    for (const float f : components) {
        if (!std::isfinite(f)) {
            Utils::LogError("Node [%s]: stored %s is not a finite number; the node keeps its own.",
                            node.getName().c_str(), szName);
            return false;
        }
    }
    return true;
}

// A damaged file's camera volume must not divide by zero (a near plane of 0) or
// trip the projection's own checks (a negative far plane).
bool isStoredVolumeValue(const Node& node, const char* szName, float fValue, bool bInRange)
{
    if (std::isfinite(fValue) && bInRange)
        return true;
    Utils::LogError("Camera [%s]: stored %s [%f] is out of range; the camera keeps its own.",
                    node.getName().c_str(), szName, double(fValue));
    return false;
}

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
        bind("Position",    &Node::getPosition, [](Node* n, const Math::Vector3& v) {
            if (isStoredFinite(*n, "Position", {v.x, v.y, v.z})) { n->setPosition(v); n->setInitialPosition(v); } });
        bind("Orientation", &Node::getOrientation, [](Node* n, const Math::Quaternion& q) {
            if (isStoredFinite(*n, "Orientation", {q.w, q.x, q.y, q.z})) { n->setOrientation(q); n->setInitialOrientation(q); } });
        bind("Scale",       &Node::getScale, [](Node* n, const Math::Vector3& v) {
            if (isStoredFinite(*n, "Scale", {v.x, v.y, v.z})) { n->setScale(v); n->setInitialScale(v); } });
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
        bind("NearPlane", &Camera::getNearPlane, [](Camera* c, float f) {
            if (isStoredVolumeValue(*c, "NearPlane", f, f > 0.0f)) c->setNearPlane(f); });
        bind("FarPlane",  &Camera::getFarPlane, [](Camera* c, float f) {
            if (isStoredVolumeValue(*c, "FarPlane", f, f >= 0.0f)) c->setFarPlane(f); });
        bind("FOV",       &Camera::getFov, [](Camera* c, float f) { // radians, as stored
            if (isStoredVolumeValue(*c, "FOV", f, f > 0.0f && f < Math::PI)) c->setFov(f); });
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
