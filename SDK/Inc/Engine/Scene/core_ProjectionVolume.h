#pragma once
// The projection of a camera: an entity on the camera's node holding the
// projection parameters, the view and projection matrices and the six frustum
// planes used for culling. Each part is rebuilt when read after a change.
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Math/math_Plane.h"

namespace Core {

class ProjectionVolume : public Entity
{
public:
    enum ProjectionType : u32
    {
        PT_ORTHOGRAPHIC = 0, // any value but 1
        PT_PERSPECTIVE = 1
    };

    enum FrustumPlane : u32
    {
        FRUSTUM_PLANE_NEAR = 0,
        FRUSTUM_PLANE_FAR = 1,
        FRUSTUM_PLANE_LEFT = 2,
        FRUSTUM_PLANE_RIGHT = 3,
        FRUSTUM_PLANE_TOP = 4,
        FRUSTUM_PLANE_BOTTOM = 5
    };

    explicit ProjectionVolume(u32 nProjectionType = PT_PERSPECTIVE);

    // The view-space box of the volume, rebuilt with the projection.
    const Math::AABB& getBoundingBox() override;
    // Also marks the view and the frustum out of date.
    void notifyMoved() override;

    u32 getProjectionType() const { return m_nProjectionType; }
    float getAspectRatio() const { return m_fAspect; }
    float getFov() const { return m_fFovY; }
    float getNearPlane() const { return m_fNear; }
    float getFarPlane() const { return m_fFar; }
    float getOrthoHeight() const { return m_fOrthoHeight; }
    float getOrthoZoom() const { return m_fOrthoZoom; }
    // These mark the projection and the frustum every time.
    void setAspectRatio(float fAspect);
    void setFov(float fFovY);
    void setNearPlane(float fNear);
    void setFarPlane(float fFar);
    // These only when the value changes.
    void setOrthoHeight(float fHeight);
    void setOrthoZoom(float fZoom);

    const Math::Matrix4& getViewMatrix();
    const Math::Matrix4& getProjectionMatrix();
    // Multiplied onto the view (view * extra) while switched on.
    void setExtraViewTransform(bool bOn);
    bool isExtraViewTransformOn() const { return m_bExtraTransformOn; }
    void setExtraViewMatrix(const Math::Matrix4& extra);
    const Math::Matrix4& getExtraViewMatrix() const { return m_ExtraView; }

    // Rebuilds what is out of date, then the planes when anything changed.
    void updateFrustum();
    const Math::Plane& getFrustumPlane(u32 nIndex) const;
    // The box against the planes as they stand (call updateFrustum first): a
    // null box is not visible, an infinite one is; otherwise the first plane
    // that has the box wholly on its negative side rejects it and its index
    // goes to the out-parameter. The far plane is skipped when far is 0.
    bool isVisible(const Math::AABB& box, u32* pRejectingPlane = nullptr) const;

    bool isViewDirty() const { return m_bViewDirty; }
    bool isProjectionDirty() const { return m_bProjectionDirty; }
    bool isFrustumDirty() const { return m_bFrustumDirty; }

protected:
    ~ProjectionVolume() override = default;

private:
    void markProjectionDirty();
    void updateView();
    void updateProjection();
    // Left, right, bottom and top of the volume on the near plane.
    void getFrustumExtents(float& fLeft, float& fRight, float& fBottom, float& fTop) const;

    u32 m_nProjectionType;                 // see ProjectionType
    Math::Plane m_aPlanes[6];              // see FrustumPlane
    Math::AABB m_LocalBox;                 // in view space
    float m_fAspect = 1.333f;              // width / height
    float m_fFovY = 0.7853982f;            // vertical field of view, radians
    float m_fNear = 0.5f;
    float m_fFar = 500.0f;                 // 0: no far plane for culling
    float m_fOrthoHeight = 0.0f;           // set by the owner
    float m_fOrthoZoom = 1.0f;
    Math::Matrix4 m_View;
    Math::Matrix4 m_Projection;
    Math::Matrix4 m_ExtraView;             // identity until its user sets it
    bool m_bViewDirty = true;
    bool m_bProjectionDirty = true;
    bool m_bFrustumDirty = true;
    bool m_bExtraTransformOn = false;
};

} // namespace Core
