#pragma once
// A packed 24-bit depth and 8-bit stencil renderbuffer for off-screen drawing.
#include "GLApi.h"
#include "RenderDevice/rd_DepthStencilView.h"

namespace GLRd {

class GLDepthStencilView : public Rd::DepthStencilView
{
public:
    GLDepthStencilView(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 Create(const Rd::DS_DESC& desc) override;

    // Attaches the buffer to the bound framebuffer (depth, and stencil when it has it).
    void Attach() const;

    const Rd::DS_DESC& GetDesc() const override { return m_Desc; }
    u32 GetPixelWidth() const { return m_nPixelWidth; }
    u32 GetPixelHeight() const { return m_nPixelHeight; }
    bool IsMultisampled() const { return m_Desc.m_bMultisampled; }
    GLuint GetGLName() const { return m_nRenderbuffer; }

protected:
    ~GLDepthStencilView() override;

private:
    Rd::DS_DESC m_Desc;
    u32 m_nPixelWidth = 0;
    u32 m_nPixelHeight = 0;
    GLuint m_nRenderbuffer = 0;
    bool m_bHasStencil = false;
};

} // namespace GLRd
