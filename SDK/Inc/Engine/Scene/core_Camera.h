#pragma once
// A scene node with a projection volume attached: the volume lives and dies
// with the camera, and no other component can be added to or removed from it.
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_ProjectionVolume.h"

namespace Core {

class Camera : public Node
{
public:
    // A camera of unit scale with a field of view of pi/4; one reference, as
    // for Node::create.
    static Camera* create(u32 nProjectionType, Node* parent, const Utils::String& name,
                          const Math::Vector3& position = Math::Vector3::ZERO,
                          const Math::Quaternion& orientation = Math::Quaternion::IDENTITY);

    ProjectionVolume* getProjectionVolume() const { return m_pVolume; }

    const Math::Matrix4& getViewMatrix() { return m_pVolume->getViewMatrix(); }
    const Math::Matrix4& getProjectionMatrix() { return m_pVolume->getProjectionMatrix(); }
    u32 getProjectionType() const { return m_pVolume->getProjectionType(); }
    float getAspectRatio() const { return m_pVolume->getAspectRatio(); }
    float getFov() const { return m_pVolume->getFov(); }
    float getNearPlane() const { return m_pVolume->getNearPlane(); }
    float getFarPlane() const { return m_pVolume->getFarPlane(); }
    float getOrthoHeight() const { return m_pVolume->getOrthoHeight(); }
    float getOrthoZoom() const { return m_pVolume->getOrthoZoom(); }
    void setAspectRatio(float fAspect) { m_pVolume->setAspectRatio(fAspect); }
    void setFov(float fFovY) { m_pVolume->setFov(fFovY); }
    void setNearPlane(float fNear) { m_pVolume->setNearPlane(fNear); }
    void setFarPlane(float fFar) { m_pVolume->setFarPlane(fFar); }
    void setOrthoHeight(float fHeight) { m_pVolume->setOrthoHeight(fHeight); }
    void setOrthoZoom(float fZoom) { m_pVolume->setOrthoZoom(fZoom); }
    void setExtraViewTransform(bool bOn) { m_pVolume->setExtraViewTransform(bOn); }

    void updateFrustum() { m_pVolume->updateFrustum(); }
    bool isVisible(const Math::AABB& box, u32* pRejectingPlane = nullptr) const
    {
        return m_pVolume->isVisible(box, pRejectingPlane);
    }

protected:
    Camera(u32 nProjectionType, Node* parent, const Utils::String& name, const Math::Vector3& position,
           const Math::Quaternion& orientation);
    ~Camera() override = default;

    bool canAddComponent(CU::Component* component) override;
    bool canRemoveComponent(CU::Component* component, bool bRelease) override;

private:
    ProjectionVolume* m_pVolume; // owned through the component list
};

} // namespace Core
