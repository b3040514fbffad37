#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

LightEntity::LightEntity()
{
    setClass(GetEngineClass<LightEntity>());
}

DirectionalLight* DirectionalLight::create()
{
    return new DirectionalLight();
}

DirectionalLight::DirectionalLight()
{
    setClass(GetEngineClass<DirectionalLight>());
}

Math::Vector3 DirectionalLight::getDirection() const
{
    const Node* const node = getNode();
    return node ? getWorldOrientation() * Math::Vector3::UNIT_Y : Math::Vector3::UNIT_Y;
}

} // namespace Core
