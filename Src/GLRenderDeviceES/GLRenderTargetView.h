#pragma once
// A texture to draw into, optionally backed by a multisampled colour buffer
// that the render buffer object resolves into the texture.
#include "GLAttachments.h"
#include "RenderDevice/rd_RenderTargetView.h"

namespace GLRd {

class GLTexture;

class GLRenderTargetView : public Rd::RenderTargetView, public GLColorAttachment
{
public:
    GLRenderTargetView(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 Initialize(const Rd::RT_DESC& desc) override;
    Rd::Texture* GetTexture() override;
    const Rd::RT_DESC& GetDesc() const override { return m_Desc; }

    // True when the view draws into a multisampled colour buffer: asked for in
    // the description and possible on the drawing view.
    bool IsMultisampled() const override { return m_nMSAAColorbuffer != 0; }
    u32 GetPixelWidth() const override { return m_nPixelWidth; }
    u32 GetPixelHeight() const override { return m_nPixelHeight; }
    void AttachForDrawing(u32 index) override;
    void AttachTexture(u32 index) override;

protected:
    ~GLRenderTargetView() override;

private:
    // Checks the size the dimension needs; false leaves the state failed.
    bool CheckSize() const;
    u32 InitializeTexture();
    void CreateMultisampleStorage();

    Rd::RT_DESC m_Desc;
    u32 m_nPixelWidth = 0;
    u32 m_nPixelHeight = 0;
    GLTexture* m_pTexture = nullptr; // owned reference, made by the first two-dimensional Initialize
    GLuint m_nMSAAColorbuffer = 0;
};

} // namespace GLRd
