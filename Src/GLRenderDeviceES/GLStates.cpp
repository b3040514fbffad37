#include "GLStates.h"
#include "GLApi.h"
#include "GLTables.h"

namespace GLRd {

namespace {

void SetCapability(GLenum capability, bool enable)
{
    if (enable)
        gl::Enable(capability);
    else
        gl::Disable(capability);
}

} // namespace

void GLBlendState::Apply(const Rd::BLEND_DESC& desc, Rd::BLEND_DESC& cache)
{
    if (desc.BlendEnable[0] != cache.BlendEnable[0]) {
        cache.BlendEnable[0] = desc.BlendEnable[0];
        SetCapability(GL_BLEND, desc.BlendEnable[0]);
    }
    if (desc.SrcBlend != cache.SrcBlend || desc.DestBlend != cache.DestBlend) {
        cache.SrcBlend = desc.SrcBlend;
        cache.DestBlend = desc.DestBlend;
        gl::BlendFunc(ToGLBlendFactor(desc.SrcBlend), ToGLBlendFactor(desc.DestBlend));
    }
    if (desc.RenderTargetWriteMask[0] != cache.RenderTargetWriteMask[0]) {
        const u8 mask = desc.RenderTargetWriteMask[0];
        cache.RenderTargetWriteMask[0] = mask;
        gl::ColorMask((mask & Rd::COLOUR_WRITE_RED) != 0, (mask & Rd::COLOUR_WRITE_GREEN) != 0,
                      (mask & Rd::COLOUR_WRITE_BLUE) != 0, (mask & Rd::COLOUR_WRITE_ALPHA) != 0);
    }
    // The fields GL never sees still come back from the get operation.
    cache = desc;
}

void GLDepthStencilState::Apply(const Rd::DEPTH_STENCIL_DESC& desc, Rd::DEPTH_STENCIL_DESC& cache)
{
    if (desc.DepthEnable != cache.DepthEnable) {
        cache.DepthEnable = desc.DepthEnable;
        SetCapability(GL_DEPTH_TEST, desc.DepthEnable);
    }
    if (desc.DepthWriteMask != cache.DepthWriteMask) {
        cache.DepthWriteMask = desc.DepthWriteMask;
        gl::DepthMask(desc.DepthWriteMask == 1 ? GL_TRUE : GL_FALSE);
    }
    if (desc.DepthFunc != cache.DepthFunc) {
        cache.DepthFunc = desc.DepthFunc;
        gl::DepthFunc(ToGLCompare(desc.DepthFunc));
    }
    if (desc.StencilEnable != cache.StencilEnable) {
        cache.StencilEnable = desc.StencilEnable;
        SetCapability(GL_STENCIL_TEST, desc.StencilEnable);
    }
    if (desc.StencilWriteMask != cache.StencilWriteMask) {
        cache.StencilWriteMask = desc.StencilWriteMask;
        gl::StencilMask(desc.StencilWriteMask);
    }
    const Rd::DEPTH_STENCILOP_DESC& front = desc.FrontFace;
    Rd::DEPTH_STENCILOP_DESC& cached = cache.FrontFace;
    if (front.StencilFailOp != cached.StencilFailOp || front.StencilDepthFailOp != cached.StencilDepthFailOp ||
        front.StencilPassOp != cached.StencilPassOp) {
        cached.StencilFailOp = front.StencilFailOp;
        cached.StencilDepthFailOp = front.StencilDepthFailOp;
        cached.StencilPassOp = front.StencilPassOp;
        gl::StencilOp(ToGLStencilOp(front.StencilFailOp), ToGLStencilOp(front.StencilDepthFailOp),
                      ToGLStencilOp(front.StencilPassOp));
    }
    if (front.StencilFunc != cached.StencilFunc || desc.StencilRef != cache.StencilRef) {
        cached.StencilFunc = front.StencilFunc;
        cache.StencilRef = desc.StencilRef;
        gl::StencilFunc(ToGLCompare(front.StencilFunc), GLint(desc.StencilRef), ~0u);
    }
    cache = desc;
}

void GLRasterizerState::Apply(const Rd::RASTERIZER_DESC& desc, Rd::RASTERIZER_DESC& cache)
{
    if (desc.CullMode != cache.CullMode) {
        cache.CullMode = desc.CullMode;
        switch (desc.CullMode) {
        case Rd::CULL_FRONT:
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(GL_FRONT);
            break;
        case Rd::CULL_BACK:
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(GL_BACK);
            break;
        case Rd::CULL_NONE:
            gl::Disable(GL_CULL_FACE);
            break;
        default:
            break;
        }
    }
    if (desc.FrontCounterClockwise != cache.FrontCounterClockwise) {
        cache.FrontCounterClockwise = desc.FrontCounterClockwise;
        gl::FrontFace(desc.FrontCounterClockwise ? GL_CCW : GL_CW);
    }
    cache = desc;
}

// Every state a cache tracks is set: a view keeps its GL context across
// render contexts, so what an earlier one left would hide under the reset caches.
void ApplyInitialState()
{
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    gl::BlendFunc(GL_ONE, GL_ZERO);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::Disable(GL_STENCIL_TEST);
    gl::StencilMask(0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl::StencilFunc(GL_ALWAYS, 0, ~0u);
    gl::FrontFace(GL_CCW);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::ClearDepthf(1.0f);
    gl::ClearStencil(0);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
}

} // namespace GLRd
