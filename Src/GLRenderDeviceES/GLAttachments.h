#pragma once
// What a render buffer object needs of the views it draws into. The GL
// render-target view implements GLColorAttachment beside Rd::RenderTargetView.
#include "GLApi.h"
#include "Tier0/Utils/util_Types.h"

namespace GLRd {

class GLColorAttachment
{
public:
    virtual bool IsMultisampled() const = 0;
    virtual u32 GetPixelWidth() const = 0;
    virtual u32 GetPixelHeight() const = 0;
    // Attaches the view at GL_COLOR_ATTACHMENT0 + index of the bound framebuffer:
    // its texture, or its multisampled colour buffer.
    virtual void AttachForDrawing(u32 index) = 0;
    // Attaches the view's texture at GL_COLOR_ATTACHMENT0 + index of the bound
    // framebuffer, where a multisampled colour buffer is resolved to.
    virtual void AttachTexture(u32 index) = 0;

protected:
    ~GLColorAttachment() = default;
};

} // namespace GLRd
