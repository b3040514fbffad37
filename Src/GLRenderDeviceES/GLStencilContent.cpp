#include "GLStencilContent.h"

#include <EGL/egl.h>

#include "GLApi.h"

namespace GLRd {
namespace StencilContent {

namespace {

// Main thread only, like the binding caches. Nothing is known to be free
// before the first discard: a stencil that was never discarded may hold what
// its owner put there.
struct FreeStencil
{
    bool bFree = false;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
};
FreeStencil s_Free;

} // namespace

void Discarded(GLuint framebuffer)
{
    s_Free.bFree = true;
    s_Free.context = eglGetCurrentContext();
    s_Free.framebuffer = framebuffer;
}

void MayHoldContent()
{
    s_Free.bFree = false;
}

void Deleted(GLuint framebuffer)
{
    if (s_Free.bFree && s_Free.framebuffer == framebuffer && s_Free.context == eglGetCurrentContext())
        s_Free.bFree = false;
}

bool IsFreeInBoundFramebuffer()
{
    if (!s_Free.bFree || s_Free.context != eglGetCurrentContext())
        return false;
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound) == s_Free.framebuffer;
}

} // namespace StencilContent
} // namespace GLRd
