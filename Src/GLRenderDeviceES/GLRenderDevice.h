#pragma once
// The OpenGL ES 2.0 render device.
#include <deque>

#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_ThreadBlock.h"

namespace Rd {
class GraphicsProtocal;
}

namespace GLRd {

class GLRenderContext;

// Loader threads: a second context of the main context's share group, made
// current without a surface.
class GLThreadBlock : public Rd::ThreadBlock
{
public:
    void Begin() override;
    void End() override;
    void Flush() override;

    // Takes a reference on the view while the loader context lives.
    bool Create(Rd::GraphicsProtocal* view);
    void Destroy();
    bool IsCreated() const { return m_pContext != nullptr; }

private:
    Rd::GraphicsProtocal* m_pView = nullptr;
    void* m_pContext = nullptr;
};

class GLRenderDevice : public Rd::RenderDevice
{
public:
    GLRenderDevice();
    ~GLRenderDevice() override;

    u32 Initialize(Vfs::FileSystem* fileSystem, u32 msaaSamples) override;
    void Shutdown() override;
    u32 GetMSAASamples() const override { return m_nMSAASamples; }
    Rd::RenderContext* CreateRenderContext(Rd::GraphicsProtocal* view, const Rd::RenderContextParams& params) override;

    void SetClearColor(const Math::ColourValue& colour) override;
    void SetClearDepth(float depth) override;
    void SetClearStencil(i32 stencil) override;
    Math::ColourValue GetClearColor() const override;
    float GetClearDepth() const override;
    i32 GetClearStencil() const override;
    u32 Clear(u32 flags) override;

    u32 BeginFrame() override;
    void EndFrame() override {}
    u32 GetDrawCallCount() const override { return m_nDrawCalls; }

    Rd::InputLayout* CreateInputLayout() override;
    Rd::VertexStream* CreateVertexStream(const std::vector<Rd::VertexBuffer*>& buffers, Rd::InputLayout* layout) override;
    void SetVertexStream(Rd::VertexStream* stream) override;
    void SetVertexStream(Rd::VertexStream* stream, u32 firstByte) override;
    bool MapsBufferLocks() const override;
    void SetIndexBuffer(Rd::IndexBuffer* buffer, u32 baseOffset) override;
    u32 DrawPrimitive(u32 primitiveType, u32 firstVertex, u32 vertexCount) override;
    u32 DrawIndexedPrimitive(u32 primitiveType, u32 firstIndex, u32 indexCount) override;
    void SubmitDraws() override;

    Rd::RenderBufferObject* CreateRenderBufferObject(Rd::RenderTargetView* target,
                                                     Rd::DepthStencilView* depthStencil) override;
    Rd::RenderBufferObject* CreateRenderBufferObject(const std::vector<Rd::RenderTargetView*>& targets,
                                                     Rd::DepthStencilView* depthStencil) override;
    u32 PushRenderBufferObject(Rd::RenderBufferObject* object) override;
    u32 PopRenderBufferObject() override;
    u32 GetRenderTargetDepth() const override { return u32(m_RenderTargets.size()); }

    void SetBlendState(const Rd::BLEND_DESC* desc) override;
    void GetBlendState(Rd::BLEND_DESC* out) const override;
    void SetDepthStencilState(const Rd::DEPTH_STENCIL_DESC* desc) override;
    void GetDepthStencilState(Rd::DEPTH_STENCIL_DESC* out) const override;
    void SetRasterizerState(const Rd::RASTERIZER_DESC* desc) override;
    void GetRasterizerState(Rd::RASTERIZER_DESC* out) const override;

    void SetDefaultTextureFilter(u32 mode, u32 anisotropy) override;
    u32 GetDefaultTextureFilter() const override;
    u32 GetDefaultTextureAnisotropy() const override;

    u32 ColourToPacked(const Math::ColourValue& colour) const override;
    Math::ColourValue PackedToColour(u32 packed) const override;

    Rd::ThreadBlock* GetThreadBlock() override { return &m_ThreadBlock; }

    void GetScissor(SCISSOR_STATE* out) const override;
    void SetScissor(const SCISSOR_STATE* state) override;

    // The viewport the scissor fractions refer to; re-issues an enabled scissor.
    void SetScissorBase(i32 x, i32 y, i32 width, i32 height);
    // Told by the render context when it goes.
    void ForgetRenderContext(GLRenderContext* context);
    // Told by an index buffer when it goes.
    void ForgetIndexBuffer(const Rd::IndexBuffer* buffer)
    {
        if (m_pIndexBuffer == buffer)
            m_pIndexBuffer = nullptr;
    }
    GLRenderContext* GetRenderContext() const { return m_pRenderContext; }
    // Set by the render context frame by frame: false while a frame's draws
    // are to rasterize nothing (they are still checked and counted).
    void SetRasterizing(bool bRasterizing) { m_bRasterizing = bRasterizing; }
    // The sample count of the render context's drawing view; 0 without one.
    int GetViewMultiSamples() const;
    // Creating renderbuffers changes the binding the drawing view relies on.
    void RestoreViewColorBuffer() const;
    // Extensions of the context, known once the render context exists.
    bool HasPVRTC() const { return m_bPVRTC; }
    bool HasAnisotropicFiltering() const { return m_bAnisotropic; }

    static GLRenderDevice* get() { return static_cast<GLRenderDevice*>(Rd::RenderDevice::getInstance()); }

private:
    void ApplyScissor();
    void ResetCaches();

    u32 m_nDrawCalls = 0;
    bool m_bRasterizing = true;
    Rd::IndexBuffer* m_pIndexBuffer = nullptr; // not owned
    Rd::DEPTH_STENCIL_DESC m_DepthStencilCache;
    Rd::BLEND_DESC m_BlendCache;
    Rd::RASTERIZER_DESC m_RasterizerCache;
    GLRenderContext* m_pRenderContext = nullptr; // not owned
    u32 m_nMSAASamples = 0;
    SCISSOR_STATE m_Scissor;
    float m_ScissorBase[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // viewport x, y, width, height
    std::deque<Rd::RenderBufferObject*> m_RenderTargets; // not owned
    bool m_bPVRTC = false;       // GL_IMG_texture_compression_pvrtc
    bool m_bAnisotropic = false; // GL_EXT_texture_filter_anisotropic
    GLThreadBlock m_ThreadBlock;
};

} // namespace GLRd
