#pragma once
// The GL entry points the device uses, each through a counted wrapper in
// GLRd::gl (gl::Clear for glClear). Extension entry points are loaded from
// the drawing surface when the render context is created.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "GLRenderDeviceES/gl_CallCounter.h"

// Values of later ES versions and extensions that the device uses.
#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#endif
#ifndef GL_DRAW_FRAMEBUFFER
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_MAX_SAMPLES
#define GL_MAX_SAMPLES 0x8D57
#endif
#ifndef GL_DEPTH_EXT
#define GL_DEPTH_EXT 0x1801
#endif
#ifndef GL_STENCIL_EXT
#define GL_STENCIL_EXT 0x1802
#endif

// X(return type, name without "gl", parameters, arguments)
#define GLRD_CORE_FUNCTIONS(X)                                                                                        \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                               \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                         \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))           \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                             \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                              \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                           \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                          \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                          \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),                       \
      (target, offset, size, data))                                                                                   \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                      \
    X(void, Clear, (GLbitfield mask), (mask))                                                                         \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                                   \
    X(void, ClearDepthf, (GLfloat depth), (depth))                                                                    \
    X(void, ClearStencil, (GLint s), (s))                                                                             \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))                            \
    X(void, CompileShader, (GLuint shader), (shader))                                                                 \
    X(void, CompressedTexImage2D,                                                                                     \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,                \
       GLsizei imageSize, const void* data),                                                                          \
      (target, level, internalformat, width, height, border, imageSize, data))                                        \
    X(GLuint, CreateProgram, (), ())                                                                                  \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                    \
    X(void, CullFace, (GLenum mode), (mode))                                                                          \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                          \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                           \
    X(void, DeleteProgram, (GLuint program), (program))                                                               \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                        \
    X(void, DeleteShader, (GLuint shader), (shader))                                                                  \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                       \
    X(void, DepthFunc, (GLenum func), (func))                                                                         \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                      \
    X(void, Disable, (GLenum cap), (cap))                                                                             \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                        \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                              \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum cap), (cap))                                                                              \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                         \
    X(void, Finish, (), ())                                                                                           \
    X(void, Flush, (), ())                                                                                            \
    X(void, FramebufferRenderbuffer,                                                                                  \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                             \
      (target, attachment, renderbuffertarget, renderbuffer))                                                         \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),  \
      (target, attachment, textarget, texture, level))                                                                \
    X(void, FrontFace, (GLenum mode), (mode))                                                                         \
    X(void, GenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                                   \
    X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                                    \
    X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                                 \
    X(void, GenTextures, (GLsizei n, GLuint* textures), (n, textures))                                                \
    X(void, GenerateMipmap, (GLenum target), (target))                                                                \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                                \
    X(void, GetFloatv, (GLenum pname, GLfloat * data), (pname, data))                                                 \
    X(void, GetIntegerv, (GLenum pname, GLint * data), (pname, data))                                                 \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                   \
      (program, bufSize, length, infoLog))                                                                            \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params), (program, pname, params))                   \
    X(void, GetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint * params), (target, pname, params))       \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                     \
      (shader, bufSize, length, infoLog))                                                                             \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params), (shader, pname, params))                      \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                               \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                               \
    X(void, LinkProgram, (GLuint program), (program))                                                                 \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                                 \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),  \
      (x, y, width, height, format, type, pixels))                                                                    \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),               \
      (target, internalformat, width, height))                                                                        \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                        \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),           \
      (shader, count, string, length))                                                                                \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                    \
    X(void, StencilMask, (GLuint mask), (mask))                                                                       \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                               \
    X(void, TexImage2D,                                                                                               \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,   \
       GLenum type, const void* pixels),                                                                              \
      (target, level, internalformat, width, height, border, format, type, pixels))                                   \
    X(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                      \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                        \
    X(void, TexSubImage2D,                                                                                            \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
       GLenum type, const void* pixels),                                                                              \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                         \
    X(void, Uniform1f, (GLint location, GLfloat v0), (location, v0))                                                  \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))              \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                                    \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint* value), (location, count, value))                \
    X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))                                  \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))              \
    X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))                  \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))              \
    X(void, Uniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))  \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))              \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),             \
      (location, count, transpose, value))                                                                            \
    X(void, UseProgram, (GLuint program), (program))                                                                  \
    X(void, VertexAttribPointer,                                                                                      \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),             \
      (index, size, type, normalized, stride, pointer))                                                               \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Entry points that come from extensions or later ES versions; null when the
// context has none. X(return type, name, pointer type, parameters, arguments)
#define GLRD_EXTENSION_FUNCTIONS(X)                                                                                   \
    X(void*, MapBufferOES, PFNGLMAPBUFFEROESPROC, (GLenum target, GLenum access), (target, access))                   \
    X(GLboolean, UnmapBufferOES, PFNGLUNMAPBUFFEROESPROC, (GLenum target), (target))                                  \
    X(void, DiscardFramebufferEXT, PFNGLDISCARDFRAMEBUFFEREXTPROC,                                                    \
      (GLenum target, GLsizei count, const GLenum* attachments), (target, count, attachments))                        \
    X(void, RenderbufferStorageMultisample, PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC,                               \
      (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height),                         \
      (target, samples, internalformat, width, height))                                                               \
    X(void, BlitFramebuffer, PFNGLBLITFRAMEBUFFERNVPROC,                                                              \
      (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,        \
       GLbitfield mask, GLenum filter),                                                                               \
      (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))

namespace GLRd {
namespace gl {

extern thread_local u32 t_nCountingScopes;
extern thread_local u64 t_nCallCount;
extern thread_local GLCallTrace* t_pCallTrace;

inline void CountCall(const char* name)
{
    if (__builtin_expect(t_nCountingScopes != 0, 0))
        ++t_nCallCount;
    if (__builtin_expect(t_pCallTrace != nullptr, 0))
        t_pCallTrace->Record(name);
}

// One traced argument as a number.
template <class T> i64 TraceValue(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return i64(reinterpret_cast<intptr_t>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return value > -9.0e18 && value < 9.0e18 ? i64(value) : 0; // NaN and runaway values as 0
    else
        return i64(value);
}

template <class... T> void TraceArguments(T... values)
{
    if (__builtin_expect(t_pCallTrace != nullptr, 0))
        t_pCallTrace->RecordArguments({TraceValue(values)...});
}

#define GLRD_DECLARE_CORE(ret, name, params, args)                                                                    \
    inline ret name params                                                                                            \
    {                                                                                                                 \
        CountCall("gl" #name);                                                                                        \
        TraceArguments args;                                                                                          \
        return ::gl##name args;                                                                                       \
    }
GLRD_CORE_FUNCTIONS(GLRD_DECLARE_CORE)
#undef GLRD_DECLARE_CORE

// Extension entry points; each wrapper answers a zero value when the pointer is missing.
struct Extensions
{
#define GLRD_DECLARE_POINTER(ret, name, type, params, args) type p##name = nullptr;
    GLRD_EXTENSION_FUNCTIONS(GLRD_DECLARE_POINTER)
#undef GLRD_DECLARE_POINTER
};
extern Extensions g_Extensions;

#define GLRD_DECLARE_EXTENSION(ret, name, type, params, args)                                                         \
    inline ret name params                                                                                            \
    {                                                                                                                 \
        typedef ret Result;                                                                                           \
        CountCall("gl" #name);                                                                                        \
        TraceArguments args;                                                                                          \
        if (!g_Extensions.p##name)                                                                                    \
            return Result();                                                                                          \
        return g_Extensions.p##name args;                                                                             \
    }
GLRD_EXTENSION_FUNCTIONS(GLRD_DECLARE_EXTENSION)
#undef GLRD_DECLARE_EXTENSION


// Fills the extension pointers through the loader (a surface's getProcAddress).
typedef void* (*ProcLoader)(void* user, const char* name);
void LoadExtensions(ProcLoader loader, void* user);

} // namespace gl
} // namespace GLRd

namespace GLRd {

// The words of glGetString(GL_EXTENSIONS), split at every " ".
std::vector<std::string> GetGLExtensionList();
bool HasGLExtension(const std::vector<std::string>& list, const char* name);
// Major version of the current context's GL_VERSION ("OpenGL ES 3.2 ..." gives 3).
int GetGLMajorVersion();

} // namespace GLRd
