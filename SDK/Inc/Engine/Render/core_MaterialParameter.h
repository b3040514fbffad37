#pragma once
// The typed value of one shader uniform. 3D materials hold one per material
// uniform of their effect; 2D materials one per prefab parameter. The animated
// kinds (time, UV panner, UV rotator) tick every frame from their creation on.
#include "Engine/Scene/core_TickableObject.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Rd {
class Texture;
class Variable;
} // namespace Rd

namespace Core {

enum MaterialParameterKind : u32
{
    MPK_FLOAT = 0,
    MPK_VECTOR2 = 1,
    MPK_VECTOR3 = 2,
    MPK_VECTOR4 = 3,
    MPK_COLOUR = 4,
    MPK_TEXTURE = 5,
    MPK_UV_MATRIX = 6,
};

class MaterialParameter : public Utils::RefCount
{
public:
    explicit MaterialParameter(u32 kind) : m_nKind(kind) {}

    // Hands the value to the shader variable.
    virtual void Apply(Rd::Variable* variable) = 0;
    // A new parameter of the same class and value (one reference), or null
    // for kinds that cannot be copied.
    virtual MaterialParameter* Clone() const = 0;

    u32 GetKind() const { return m_nKind; }

protected:
    ~MaterialParameter() override = default;

private:
    u32 m_nKind;
};

// A plain value handed over with one setter of the variable.
template <class T, u32 KIND> class Parameter_UserData : public MaterialParameter
{
public:
    static Parameter_UserData* Create(const T& value) { return new Parameter_UserData(value); }

    void Apply(Rd::Variable* variable) override;
    MaterialParameter* Clone() const override { return Create(m_Value); }

    T m_Value;

protected:
    explicit Parameter_UserData(const T& value) : MaterialParameter(KIND), m_Value(value) {}
};

typedef Parameter_UserData<float, MPK_FLOAT> Parameter_UserDataFloat;
typedef Parameter_UserData<Math::Vector2, MPK_VECTOR2> Parameter_UserDataVector2;
typedef Parameter_UserData<Math::Vector3, MPK_VECTOR3> Parameter_UserDataVector3;
typedef Parameter_UserData<Math::Vector4, MPK_VECTOR4> Parameter_UserDataVector4;
typedef Parameter_UserData<Math::ColourValue, MPK_COLOUR> Parameter_UserDataColor;

class Parameter_UserDataTexture : public MaterialParameter
{
public:
    // Takes over the caller's reference of the texture (null allowed).
    static Parameter_UserDataTexture* Create(Rd::Texture* texture) { return new Parameter_UserDataTexture(texture); }

    void Apply(Rd::Variable* variable) override;
    MaterialParameter* Clone() const override;

    Rd::Texture* GetTexture() const { return m_pTexture; }
    // Releases the old texture and takes over the caller's reference of the new one.
    void SetTexture(Rd::Texture* texture);

protected:
    explicit Parameter_UserDataTexture(Rd::Texture* texture) : MaterialParameter(MPK_TEXTURE), m_pTexture(texture) {}
    ~Parameter_UserDataTexture() override;

private:
    Rd::Texture* m_pTexture; // one reference, or null
};

// Seconds since creation, restarting at 0 at 64 s.
class Parameter_UserDataTime : public MaterialParameter, public TickableObject
{
public:
    static Parameter_UserDataTime* Create() { return new Parameter_UserDataTime(); }

    void Apply(Rd::Variable* variable) override;
    MaterialParameter* Clone() const override { return Create(); }
    void tick(float fFrameTime) override;

    float m_fTime = 0.0f; // seconds

protected:
    Parameter_UserDataTime() : MaterialParameter(MPK_FLOAT) { enableTick(); }
};

// Scrolls texture coordinates: the UV matrix's translation moves by the speeds
// and restarts at 0 once it would leave (-32, 32).
class Parameter_UVPanner : public MaterialParameter, public TickableObject
{
public:
    static Parameter_UVPanner* Create() { return new Parameter_UVPanner(); }

    void Apply(Rd::Variable* variable) override;
    MaterialParameter* Clone() const override { return nullptr; }
    void tick(float fFrameTime) override;

    Math::Matrix4 m_UVMatrix;  // identity at start
    float m_fSpeedU = 0.0f;    // texture widths per second
    float m_fSpeedV = 0.0f;

protected:
    Parameter_UVPanner() : MaterialParameter(MPK_UV_MATRIX) { enableTick(); }
};

// Turns texture coordinates about a centre.
class Parameter_UVRotator : public MaterialParameter, public TickableObject
{
public:
    static Parameter_UVRotator* Create() { return new Parameter_UVRotator(); }

    void Apply(Rd::Variable* variable) override;
    MaterialParameter* Clone() const override { return nullptr; }
    void tick(float fFrameTime) override;

    Math::Matrix4 m_UVMatrix; // identity at start
    float m_fCenterU = 0.5f;
    float m_fCenterV = 0.5f;
    float m_fSpeed = 0.0f;    // radians per second
    float m_fAngle = 0.0f;    // radians, not wrapped

protected:
    Parameter_UVRotator() : MaterialParameter(MPK_UV_MATRIX) { enableTick(); }
};

} // namespace Core
