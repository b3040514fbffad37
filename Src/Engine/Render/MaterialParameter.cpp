#include "Engine/Render/core_MaterialParameter.h"

#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"
#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Quaternion.h"

namespace Core {

namespace {

const float TIME_WRAP = 64.0f;   // seconds
const float PANNER_LIMIT = 32.0f; // texture widths

void SetValue(Rd::Variable* variable, float value) { variable->SetFloat(value); }
void SetValue(Rd::Variable* variable, const Math::Vector2& value) { variable->SetVector2(value); }
void SetValue(Rd::Variable* variable, const Math::Vector3& value) { variable->SetVector3(value); }
void SetValue(Rd::Variable* variable, const Math::Vector4& value) { variable->SetVector4(value); }
void SetValue(Rd::Variable* variable, const Math::ColourValue& value) { variable->SetColour(value); }

float Pan(float offset, float step)
{
    const float moved = offset + step;
    return moved <= -PANNER_LIMIT || moved >= PANNER_LIMIT ? 0.0f : moved;
}

} // namespace

template <class T, u32 KIND> void Parameter_UserData<T, KIND>::Apply(Rd::Variable* variable)
{
    if (variable)
        SetValue(variable, m_Value);
}

template class Parameter_UserData<float, MPK_FLOAT>;
template class Parameter_UserData<Math::Vector2, MPK_VECTOR2>;
template class Parameter_UserData<Math::Vector3, MPK_VECTOR3>;
template class Parameter_UserData<Math::Vector4, MPK_VECTOR4>;
template class Parameter_UserData<Math::ColourValue, MPK_COLOUR>;

Parameter_UserDataTexture::~Parameter_UserDataTexture()
{
    Utils::SafeRelease(m_pTexture);
}

void Parameter_UserDataTexture::Apply(Rd::Variable* variable)
{
    if (variable && m_pTexture)
        variable->SetTexture(m_pTexture);
}

MaterialParameter* Parameter_UserDataTexture::Clone() const
{
    if (m_pTexture)
        m_pTexture->AddRef();
    return Create(m_pTexture);
}

void Parameter_UserDataTexture::SetTexture(Rd::Texture* texture)
{
    if (texture == m_pTexture) {
        // The caller's reference is one too many when the texture is already held.
        Utils::SafeRelease(texture);
        return;
    }
    Utils::SafeRelease(m_pTexture);
    m_pTexture = texture;
}

void Parameter_UserDataTime::Apply(Rd::Variable* variable)
{
    if (variable)
        variable->SetFloat(m_fTime);
}

void Parameter_UserDataTime::tick(float fFrameTime)
{
    m_fTime += fFrameTime;
    if (m_fTime >= TIME_WRAP)
        m_fTime = 0.0f;
}

void Parameter_UVPanner::Apply(Rd::Variable* variable)
{
    if (variable)
        variable->SetMatrix4(m_UVMatrix);
}

void Parameter_UVPanner::tick(float fFrameTime)
{
    m_UVMatrix[0][3] = Pan(m_UVMatrix[0][3], m_fSpeedU * fFrameTime);
    m_UVMatrix[1][3] = Pan(m_UVMatrix[1][3], m_fSpeedV * fFrameTime);
    m_UVMatrix[2][3] = 0.0f;
}

void Parameter_UVRotator::Apply(Rd::Variable* variable)
{
    if (variable)
        variable->SetMatrix4(m_UVMatrix);
}

void Parameter_UVRotator::tick(float fFrameTime)
{
    m_fAngle += m_fSpeed * fFrameTime;
    Math::Matrix3 rotation;
    Math::Quaternion(m_fAngle, Math::Vector3(0.0f, 0.0f, 1.0f)).toRotationMatrix(rotation);
    // translate(c) * R * translate(-c): R about the centre.
    const Math::Vector3 centre(m_fCenterU, m_fCenterV, 0.0f);
    const Math::Vector3 turned = rotation * centre;
    m_UVMatrix = Math::Matrix4(rotation);
    m_UVMatrix[0][3] = centre.x - turned.x;
    m_UVMatrix[1][3] = centre.y - turned.y;
    m_UVMatrix[2][3] = centre.z - turned.z;
}

} // namespace Core
