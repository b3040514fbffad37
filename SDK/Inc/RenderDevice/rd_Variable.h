#pragma once
// One named shader uniform of a technique. Every setter answers a result code.
#include "Tier0/Utils/util_Types.h"

namespace Math {
class ColourValue;
class Matrix3;
class Matrix4;
class Vector2;
class Vector3;
class Vector4;
} // namespace Math

namespace Rd {

class Texture;

class Variable
{
public:
    virtual ~Variable() = default;

    virtual u32 SetBool(bool value) = 0;
    virtual u32 SetBoolArray(const bool* values, u32 count) = 0;
    virtual u32 SetFloat(float value) = 0;
    virtual u32 SetFloatArray(const float* values, u32 count) = 0;
    virtual u32 SetInt(i32 value) = 0;
    virtual u32 SetIntArray(const i32* values, u32 count) = 0;
    virtual u32 SetMatrix3(const Math::Matrix3& value) = 0;
    virtual u32 SetMatrix3Array(const Math::Matrix3* values, u32 count) = 0;
    virtual u32 SetMatrix4(const Math::Matrix4& value) = 0;
    virtual u32 SetMatrix4Array(const Math::Matrix4* values, u32 count) = 0;
    virtual u32 SetTexture(Texture* texture) = 0;
    virtual u32 SetVector2(const Math::Vector2& value) = 0;
    virtual u32 SetVector2Array(const Math::Vector2* values, u32 count) = 0;
    virtual u32 SetVector3(const Math::Vector3& value) = 0;
    virtual u32 SetVector3Array(const Math::Vector3* values, u32 count) = 0;
    virtual u32 SetVector4(const Math::Vector4& value) = 0;
    virtual u32 SetVector4Array(const Math::Vector4* values, u32 count) = 0;
    virtual u32 SetColour(const Math::ColourValue& value) = 0;
};

} // namespace Rd
