#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_Node.h"
#include "SceneClassTable.h"

namespace Core {

LightEntity::LightEntity()
{
    setClass(GetSceneClass(SCENE_CLASS_LIGHT_ENTITY));
}

DirectionalLight* DirectionalLight::create()
{
    return new DirectionalLight();
}

DirectionalLight::DirectionalLight()
{
    setClass(GetSceneClass(SCENE_CLASS_DIRECTIONAL_LIGHT));
}

Math::Vector3 DirectionalLight::getDirection() const
{
    const Node* const node = getNode();
    return node ? getWorldOrientation() * Math::Vector3::UNIT_Y : Math::Vector3::UNIT_Y;
}

} // namespace Core
