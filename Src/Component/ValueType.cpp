#include "Component/cu_ValueType.h"

namespace CU {

const char* GetValueTypeName(u32 code)
{
    static const char* const s_Names[VT_COUNT] = {
        "String", "bool", "float", "double", "u8", "i8", "u16", "i16", "u32", "i32", "u64", "i64",
        "Vector2", "Vector3", "Vector4", "Quaternion", "ColourValue", "Matrix3", "Matrix4",
        "URect<int>", "URect<float>", "Rect<int>", "Rect<float>", "Dim<int>", "Dim<float>",
        "Point<int>", "Point<float>"};
    return code < VT_COUNT ? s_Names[code] : "unknown";
}

u32 GetValueTypeSize(u32 code)
{
    static const u8 s_Sizes[VT_COUNT] = {0, 1, 4, 8, 1, 1, 2, 2, 4, 4, 8, 8, 8, 12, 16, 16, 16, 36, 64,
                                         16, 16, 16, 16, 8, 8, 8, 8};
    return code < VT_COUNT ? s_Sizes[code] : 0;
}

} // namespace CU
