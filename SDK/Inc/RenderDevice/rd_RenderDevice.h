#pragma once
// The abstract render device: creates every GPU object, takes render state as
// plain records, draws, and keeps the stack of off-screen render targets.
// One device per process (getInstance, defined by the implementation's library
// and called by the program that picks it); the engine root owns its lifetime
// through Initialize and Shutdown, and engine code reaches it only through the
// root (Core::__PTR_GLOBAL->pRoot->pRenderDevice).
#include <vector>

#include "RenderDevice/rd_Defines.h"
#include "RenderDevice/rd_RenderState.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_String.h"

namespace Math {
class ColourValue;
}
namespace Vfs {
class FileSystem;
}

namespace Rd {

class GraphicsProtocal;
class IndexBuffer;
class InputLayout;
class RenderBufferObject;
class RenderContext;
class DepthStencilView;
class RenderTargetView;
class ThreadBlock;
class VertexBuffer;
class VertexStream;
struct RenderContextParams;

// Capabilities, filled when the render context is created.
struct DeviceInfo
{
    DeviceInfo() : m_nStencilCaps(0), m_nTextureUnits(0), m_nMaxTextureSize(0), m_nMaxTextureSize2(0), m_bRenderTargetFlipped(false) {}

    Utils::String m_Renderer;    // GL_RENDERER
    Utils::String m_Vendor;      // GL_VENDOR
    Utils::String m_Version;     // GL_VERSION
    u32 m_nStencilCaps;          // 197 when packed depth-stencil buffers exist, else 0
    u32 m_nTextureUnits;         // texture image units of the fragment stage
    u32 m_nMaxTextureSize;       // largest texture side in pixels
    u32 m_nMaxTextureSize2;      // the same, kept twice
    bool m_bRenderTargetFlipped; // render-target textures hold their rows bottom-up
};

class RenderDevice
{
public:
    // Fractions of the current viewport: 0 at its left or bottom edge, 1 at its right or top edge.
    struct SCISSOR_STATE
    {
        SCISSOR_STATE() : m_bEnable(false), m_fLeft(0.0f), m_fBottom(0.0f), m_fRight(0.0f), m_fTop(0.0f) {}
        SCISSOR_STATE(bool enable, float left, float bottom, float right, float top)
            : m_bEnable(enable), m_fLeft(left), m_fBottom(bottom), m_fRight(right), m_fTop(top)
        {
        }

        bool m_bEnable; // scissor test on
        float m_fLeft;
        float m_fBottom;
        float m_fRight;
        float m_fTop;
    };

    // The process-wide device, built on first use and destroyed at exit.
    // Defined by the implementation (GLRenderDeviceES); not for engine code.
    static RenderDevice* getInstance();

    virtual ~RenderDevice() = default;

    // Prepares the resource manager over the file system, registers the GPU
    // resource types and remembers the MSAA sample count (0 = none).
    virtual u32 Initialize(Vfs::FileSystem* fileSystem, u32 msaaSamples) = 0;
    // Releases the loader context and the device resources; leaks are reported.
    virtual void Shutdown() = 0;
    virtual u32 GetMSAASamples() const = 0;

    // The one on-screen context for a drawing view, owned by the caller; null
    // when one exists already.
    virtual RenderContext* CreateRenderContext(GraphicsProtocal* view, const RenderContextParams& params) = 0;

    virtual void SetClearColor(const Math::ColourValue& colour) = 0;
    virtual void SetClearDepth(float depth) = 0;
    virtual void SetClearStencil(i32 stencil) = 0;
    virtual Math::ColourValue GetClearColor() const = 0;
    virtual float GetClearDepth() const = 0;
    virtual i32 GetClearStencil() const = 0;
    // ClearFlags, combinable.
    virtual u32 Clear(u32 flags) = 0;

    // Start of a frame: the per-frame caches and the draw counter reset.
    virtual u32 BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Draw calls since BeginFrame.
    virtual u32 GetDrawCallCount() const = 0;

    // A new empty layout holding one reference.
    virtual InputLayout* CreateInputLayout() = 0;
    // The stream takes over one reference of each buffer and of the layout.
    virtual VertexStream* CreateVertexStream(const std::vector<VertexBuffer*>& buffers, InputLayout* layout) = 0;
    // Binds against the current technique: apply the technique first.
    virtual void SetVertexStream(VertexStream* stream) = 0;
    // The same with every buffer of the stream read from byte firstByte on, so
    // that vertex 0 of a draw is the vertex at that byte.
    virtual void SetVertexStream(VertexStream* stream, u32 firstByte) = 0;
    // True when a buffer lock hands out the buffer's own memory; false when
    // locks are staged and the whole locked range is uploaded at unlock.
    virtual bool MapsBufferLocks() const = 0;
    // The byte offset at which index 0 lies.
    virtual void SetIndexBuffer(IndexBuffer* buffer, u32 baseOffset) = 0;
    virtual u32 DrawPrimitive(u32 primitiveType, u32 firstVertex, u32 vertexCount) = 0;
    virtual u32 DrawIndexedPrimitive(u32 primitiveType, u32 firstIndex, u32 indexCount) = 0;
    // Hands the draws queued so far to the driver without waiting for them,
    // so that it works on them while the caller prepares more.
    virtual void SubmitDraws() = 0;

    // Either form takes over the references it is given (a null target means
    // none). Null, with the views released, when there is no view at all or
    // the list holds a null entry.
    virtual RenderBufferObject* CreateRenderBufferObject(RenderTargetView* target, DepthStencilView* depthStencil) = 0;
    virtual RenderBufferObject* CreateRenderBufferObject(const std::vector<RenderTargetView*>& targets,
                                                         DepthStencilView* depthStencil) = 0;
    virtual u32 PushRenderBufferObject(RenderBufferObject* object) = 0;
    virtual u32 PopRenderBufferObject() = 0;
    // Objects on the render-target stack.
    virtual u32 GetRenderTargetDepth() const = 0;

    virtual void SetBlendState(const BLEND_DESC* desc) = 0;
    virtual void GetBlendState(BLEND_DESC* out) const = 0;
    virtual void SetDepthStencilState(const DEPTH_STENCIL_DESC* desc) = 0;
    virtual void GetDepthStencilState(DEPTH_STENCIL_DESC* out) const = 0;
    virtual void SetRasterizerState(const RASTERIZER_DESC* desc) = 0;
    virtual void GetRasterizerState(RASTERIZER_DESC* out) const = 0;

    // Filter mode (TextureFilter) and anisotropy that textures take when created.
    virtual void SetDefaultTextureFilter(u32 mode, u32 anisotropy) = 0;
    virtual u32 GetDefaultTextureFilter() const = 0;
    virtual u32 GetDefaultTextureAnisotropy() const = 0;

    // Packed vertex colour: red in the low byte, alpha in the high byte.
    virtual u32 ColourToPacked(const Math::ColourValue& colour) const = 0;
    virtual Math::ColourValue PackedToColour(u32 packed) const = 0;

    // The device's one thread block; not reference counted.
    virtual ThreadBlock* GetThreadBlock() = 0;

    // A null record is ignored.
    virtual void GetScissor(SCISSOR_STATE* out) const = 0;
    virtual void SetScissor(const SCISSOR_STATE* state) = 0;

    const DeviceInfo& GetDeviceInfo() const { return m_DeviceInfo; }
    Base::BaseResourceManager* GetResourceManager() { return &m_ResourceManager; }

protected:
    RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    DeviceInfo m_DeviceInfo;
    Base::BaseResourceManager m_ResourceManager;
};

} // namespace Rd
