#include "Engine/Scene/core_Camera.h"

#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {
const float QUARTER_PI = 0.7853982f;
}

Camera* Camera::create(u32 nProjectionType, Node* parent, const Utils::String& name, const Math::Vector3& position,
                       const Math::Quaternion& orientation)
{
    return new Camera(nProjectionType, parent, name, position, orientation);
}

Camera::Camera(u32 nProjectionType, Node* parent, const Utils::String& name, const Math::Vector3& position,
               const Math::Quaternion& orientation)
    : Node(parent, name, position, orientation, Math::Vector3::UNIT_SCALE),
      m_pVolume(new ProjectionVolume(nProjectionType))
{
    setClass(GetEngineClass<Camera>());
    m_pVolume->setFov(QUARTER_PI);
    attachObject(m_pVolume);
}

bool Camera::canAddComponent(CU::Component* component)
{
    return component == m_pVolume;
}

bool Camera::canRemoveComponent(CU::Component* component, bool)
{
    return component == m_pVolume;
}

} // namespace Core
