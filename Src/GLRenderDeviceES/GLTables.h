#pragma once
// Codes of the device interface to GL enums. Codes outside a table give the
// table's safe value and false.
#include "GLApi.h"
#include "RenderDevice/rd_Defines.h"

namespace GLRd {

inline bool ToGLPrimitive(u32 code, GLenum& out)
{
    static const GLenum table[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    if (code >= sizeof(table) / sizeof(table[0]))
        return false;
    out = table[code];
    return true;
}

inline GLenum ToGLCompare(u32 code)
{
    static const GLenum table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return code < sizeof(table) / sizeof(table[0]) ? table[code] : GL_ALWAYS;
}

// 11 to 16 (and anything beyond) blend with zero.
inline GLenum ToGLBlendFactor(u32 code)
{
    static const GLenum table[] = {GL_ZERO,          GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA,     GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR,     GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
    return code < sizeof(table) / sizeof(table[0]) ? table[code] : GL_ZERO;
}

// 3 and 4 write zero.
inline GLenum ToGLStencilOp(u32 code)
{
    static const GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_ZERO, GL_ZERO, GL_INVERT, GL_INCR, GL_DECR};
    return code < sizeof(table) / sizeof(table[0]) ? table[code] : GL_KEEP;
}

inline GLenum ToGLWrap(u32 code)
{
    return code == Rd::WRAP_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

} // namespace GLRd
