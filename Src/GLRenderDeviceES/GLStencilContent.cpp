#include "GLStencilContent.h"

#include "GLApi.h"

namespace GLRd {
namespace StencilContent {

namespace {
// Main thread only, like the binding caches. Nothing is known to be free
// before the first discard: a stencil that was never discarded may hold what
// its owner put there.
bool s_bFree = false;
GLuint s_nFreeFramebuffer = 0;
} // namespace

void Discarded(GLuint framebuffer)
{
    s_bFree = true;
    s_nFreeFramebuffer = framebuffer;
}

void MayHoldContent()
{
    s_bFree = false;
}

bool IsFreeInBoundFramebuffer()
{
    if (!s_bFree)
        return false;
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound) == s_nFreeFramebuffer;
}

} // namespace StencilContent
} // namespace GLRd
