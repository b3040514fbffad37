#include "Engine/Scene/core_ProjectionVolume.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

ProjectionVolume::ProjectionVolume(u32 nProjectionType) : m_nProjectionType(nProjectionType)
{
    setClass(GetEngineClass<ProjectionVolume>());
}

const Math::AABB& ProjectionVolume::getBoundingBox()
{
    if (m_bProjectionDirty)
        updateProjection();
    return m_LocalBox;
}

void ProjectionVolume::notifyMoved()
{
    Entity::notifyMoved();
    m_bFrustumDirty = true;
    m_bViewDirty = true;
}

void ProjectionVolume::markProjectionDirty()
{
    m_bProjectionDirty = true;
    m_bFrustumDirty = true;
}

void ProjectionVolume::setAspectRatio(float fAspect)
{
    m_fAspect = fAspect;
    markProjectionDirty();
}

void ProjectionVolume::setFov(float fFovY)
{
    m_fFovY = fFovY;
    markProjectionDirty();
}

void ProjectionVolume::setNearPlane(float fNear)
{
    m_fNear = fNear;
    markProjectionDirty();
}

void ProjectionVolume::setFarPlane(float fFar)
{
    m_fFar = fFar;
    markProjectionDirty();
}

void ProjectionVolume::setOrthoHeight(float fHeight)
{
    if (fHeight == m_fOrthoHeight)
        return;
    m_fOrthoHeight = fHeight;
    markProjectionDirty();
}

void ProjectionVolume::setOrthoZoom(float fZoom)
{
    if (fZoom == m_fOrthoZoom)
        return;
    m_fOrthoZoom = fZoom;
    markProjectionDirty();
}

void ProjectionVolume::setExtraViewTransform(bool bOn)
{
    m_bExtraTransformOn = bOn;
    m_bFrustumDirty = true;
    m_bViewDirty = true;
}

void ProjectionVolume::setExtraViewMatrix(const Math::Matrix4& extra)
{
    m_ExtraView = extra;
    m_bFrustumDirty = true;
    m_bViewDirty = true;
}

const Math::Matrix4& ProjectionVolume::getViewMatrix()
{
    if (m_bViewDirty)
        updateView();
    return m_View;
}

const Math::Matrix4& ProjectionVolume::getProjectionMatrix()
{
    if (m_bProjectionDirty)
        updateProjection();
    return m_Projection;
}

void ProjectionVolume::updateView()
{
    Math::Matrix3 rotation;
    getWorldOrientation().toRotationMatrix(rotation);
    const Math::Matrix3 inverseRotation = rotation.transpose();
    const Math::Vector3 translation = -(inverseRotation * getWorldPosition());
    m_View = Math::Matrix4(inverseRotation);
    m_View.setTrans(translation);
    if (m_bExtraTransformOn)
        m_View = m_View * m_ExtraView;
    m_bViewDirty = false;
    m_bFrustumDirty = true;
}

void ProjectionVolume::getFrustumExtents(float& fLeft, float& fRight, float& fBottom, float& fTop) const
{
    if (m_nProjectionType == PT_PERSPECTIVE) {
        const float t = std::tan(m_fFovY * 0.5f);
        fRight = t * m_fAspect * m_fNear;
        fLeft = -fRight;
        fTop = t * m_fNear;
        fBottom = -fTop;
    } else {
        // The orthographic view has its origin at the lower left corner.
        fLeft = 0.0f;
        fRight = m_fOrthoHeight * m_fAspect * m_fOrthoZoom;
        fBottom = 0.0f;
        fTop = m_fOrthoHeight * m_fOrthoZoom;
    }
}

void ProjectionVolume::updateProjection()
{
    float l, r, b, t;
    getFrustumExtents(l, r, b, t);
    const float n = m_fNear;
    const float f = m_fFar;

    Math::Matrix4 p = Math::Matrix4::ZERO;
    if (m_nProjectionType == PT_PERSPECTIVE) {
        p[0][0] = 2.0f * n / (r - l);
        p[0][2] = (r + l) / (r - l);
        p[1][1] = 2.0f * n / (t - b);
        p[1][2] = (t + b) / (t - b);
        p[2][2] = -(f + n) / (f - n);
        p[2][3] = -2.0f * f * n / (f - n);
        p[3][2] = -1.0f;
    } else {
        p[0][0] = 2.0f / (r - l);
        p[0][3] = -(r + l) / (r - l);
        p[1][1] = 2.0f / (t - b);
        p[1][3] = -(t + b) / (t - b);
        p[2][2] = -2.0f / (f - n);
        p[2][3] = -(f + n) / (f - n);
        p[3][3] = 1.0f;
    }
    // Clip depth to [0, 1].
    for (int col = 0; col < 4; ++col)
        p[2][col] = (p[2][col] + p[3][col]) * 0.5f;
    m_Projection = p;

    if (m_nProjectionType == PT_PERSPECTIVE) {
        // Widened to the far plane.
        const float fRatio = f / n;
        l = std::min(l, l * fRatio);
        b = std::min(b, b * fRatio);
        r = std::max(r, r * fRatio);
        t = std::max(t, t * fRatio);
    }
    m_LocalBox.setExtents(Math::Vector3(l, b, -f), Math::Vector3(r, t, 0.0f));
    m_bProjectionDirty = false;
    m_bFrustumDirty = true;
}

void ProjectionVolume::updateFrustum()
{
    if (m_bViewDirty)
        updateView();
    if (m_bProjectionDirty)
        updateProjection();
    if (!m_bFrustumDirty)
        return;

    const Math::Matrix4 m = m_Projection * m_View;
    const auto row = [&m](int i) { return Math::Vector4(m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]); };
    const Math::Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Math::Vector4 planes[6] = {r3 + r2, r3 - r2, r3 + r0, r3 - r0, r3 - r1, r3 + r1};
    for (int i = 0; i < 6; ++i) {
        Math::Plane& plane = m_aPlanes[i];
        plane.normal = Math::Vector3(planes[i].x, planes[i].y, planes[i].z);
        plane.d = planes[i].w;
        const float fLength = plane.normal.length();
        if (fLength > 1e-8f)
            plane.normal /= fLength;
        // A degenerate plane keeps its d rather than dividing by zero.
        if (fLength > 0.0f)
            plane.d /= fLength;
    }
    m_bFrustumDirty = false;
}

const Math::Plane& ProjectionVolume::getFrustumPlane(u32 nIndex) const
{
    return m_aPlanes[ENGINE_ASSERT(nIndex < 6) ? nIndex : 0];
}

bool ProjectionVolume::isVisible(const Math::AABB& box, u32* pRejectingPlane) const
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
        return true;
    const Math::Vector3 centre = box.getCenter();
    const Math::Vector3 halfSize = box.getHalfSize();
    for (u32 i = 0; i < 6; ++i) {
        if (i == FRUSTUM_PLANE_FAR && m_fFar == 0.0f)
            continue;
        if (m_aPlanes[i].getSide(centre, halfSize) == Math::Plane::NEGATIVE_SIDE) {
            if (pRejectingPlane)
                *pRejectingPlane = i;
            return false;
        }
    }
    return true;
}

} // namespace Core
