#pragma once
// The 27 value types that properties, values and stored value sets share, each
// with its fixed type code. Codes above 26 name no type.
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Matrix3.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_String.h"

// X(code, C++ type, enum suffix) for every value type, in code order.
#define CU_VALUE_TYPES(X)                                                                      \
    X(0, Utils::String, STRING)                                                                \
    X(1, bool, BOOL)                                                                           \
    X(2, float, FLOAT)                                                                         \
    X(3, double, DOUBLE)                                                                       \
    X(4, u8, U8)                                                                               \
    X(5, i8, I8)                                                                               \
    X(6, u16, U16)                                                                             \
    X(7, i16, I16)                                                                             \
    X(8, u32, U32)                                                                             \
    X(9, i32, I32)                                                                             \
    X(10, u64, U64)                                                                            \
    X(11, i64, I64)                                                                            \
    X(12, Math::Vector2, VECTOR2)                                                              \
    X(13, Math::Vector3, VECTOR3)                                                              \
    X(14, Math::Vector4, VECTOR4)                                                              \
    X(15, Math::Quaternion, QUATERNION)                                                        \
    X(16, Math::ColourValue, COLOUR)                                                           \
    X(17, Math::Matrix3, MATRIX3)                                                              \
    X(18, Math::Matrix4, MATRIX4)                                                              \
    X(19, Utils::URect<int>, URECT_INT)                                                        \
    X(20, Utils::URect<float>, URECT_FLOAT)                                                    \
    X(21, Utils::Rect<int>, RECT_INT)                                                          \
    X(22, Utils::Rect<float>, RECT_FLOAT)                                                      \
    X(23, Utils::Dim<int>, DIM_INT)                                                            \
    X(24, Utils::Dim<float>, DIM_FLOAT)                                                        \
    X(25, Utils::Point<int>, POINT_INT)                                                        \
    X(26, Utils::Point<float>, POINT_FLOAT)

namespace CU {

enum ValueTypeCode : u32
{
#define CU_VALUE_TYPE_ENUM(code, type, suffix) VT_##suffix = code,
    CU_VALUE_TYPES(CU_VALUE_TYPE_ENUM)
#undef CU_VALUE_TYPE_ENUM
    VT_COUNT = 27 // first code that names no type
};

// ValueTypeOf<T>::value is the code of T; only the 27 value types have one.
template <class T> struct ValueTypeOf
{
    static constexpr bool known = false;
};

#define CU_VALUE_TYPE_TRAIT(code, type, suffix)                                                \
    template <> struct ValueTypeOf<type>                                                       \
    {                                                                                          \
        static constexpr bool known = true;                                                    \
        static constexpr u32 value = code;                                                     \
    };
CU_VALUE_TYPES(CU_VALUE_TYPE_TRAIT)
#undef CU_VALUE_TYPE_TRAIT

template <class T> constexpr bool IsValueType = ValueTypeOf<T>::known;

// "Vector3", "URect<int>"...; "unknown" for a code above 26.
const char* GetValueTypeName(u32 code);
// Bytes of the stored encoding; 0 for the string (variable) and for unknown codes.
u32 GetValueTypeSize(u32 code);

} // namespace CU
