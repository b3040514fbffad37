#include <algorithm>

#include "GLApi.h"
#include "GLBindings.h"
#include "GLDataStream.h"
#include "GLDepthStencilView.h"
#include "GLGpuEffect.h"
#include "GLInputLayout.h"
#include "GLRenderBufferObject.h"
#include "GLRenderContext.h"
#include "GLRenderTargetView.h"
#include "GLRenderDevice.h"
#include "GLStagingBuffers.h"
#include "GLStates.h"
#include "GLStencilContent.h"
#include "GLTables.h"
#include "GLTexture.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Debug.h"

namespace Rd {

RenderDevice* RenderDevice::getInstance()
{
    static GLRd::GLRenderDevice s_Device;
    return &s_Device;
}

} // namespace Rd

namespace GLRd {

BindingCache& Bindings()
{
    static BindingCache s_Bindings;
    return s_Bindings;
}

namespace {

// The descriptors of the GPU resource types; each makes its GL object.
template <class T> class GLResourceDesc : public Base::Resource::ResourceDesc
{
public:
    GLResourceDesc(u32 typeId, const char* typeName) : ResourceDesc(typeId, typeName) {}
    Base::Resource* Create(const Utils::String&, u32 sharingMode) override { return new T(this, sharingMode); }
};

// Types whose resources keep the requested name.
template <class T> class GLNamedResourceDesc : public Base::Resource::ResourceDesc
{
public:
    GLNamedResourceDesc(u32 typeId, const char* typeName) : ResourceDesc(typeId, typeName) {}
    Base::Resource* Create(const Utils::String& name, u32 sharingMode) override
    {
        return new T(name, this, sharingMode);
    }
};

typedef GLResourceDesc<GLVertexBuffer> GLVertexBufferDesc;
typedef GLResourceDesc<GLIndexBuffer> GLIndexBufferDesc;
typedef GLNamedResourceDesc<GLTexture> GLTextureDesc;
typedef GLNamedResourceDesc<GLRenderTargetView> GLRenderTargetViewDesc;
typedef GLNamedResourceDesc<GLDepthStencilView> GLDepthStencilViewDesc;
typedef GLResourceDesc<GLGpuEffect> GLGpuEffectDesc;

void* LoadProc(void* user, const char* name)
{
    return static_cast<Rd::GraphicsProtocal*>(user)->getProcAddress(name);
}

} // namespace

// ---------------------------------------------------------------------------
// Thread block

bool GLThreadBlock::Create(Rd::GraphicsProtocal* view)
{
    Destroy();
    if (!view)
        return false;
    m_pContext = view->createSharedContext();
    if (!m_pContext) {
        Utils::LogError("GLRenderDevice: the loader context cannot be made.");
        return false;
    }
    view->AddRef();
    m_pView = view;
    return true;
}

void GLThreadBlock::Destroy()
{
    if (m_pView)
        m_pView->destroySharedContext(m_pContext);
    m_pContext = nullptr;
    Utils::SafeRelease(m_pView);
}

void GLThreadBlock::Begin()
{
    if (!m_pView || !m_pView->makeSharedContextCurrent(m_pContext))
        Utils::LogError("GLThreadBlock::Begin without a loader context.");
}

void GLThreadBlock::End()
{
    if (m_pView)
        m_pView->makeSharedContextCurrent(nullptr);
}

void GLThreadBlock::Flush()
{
    gl::Finish();
}

// ---------------------------------------------------------------------------
// Device

GLRenderDevice::GLRenderDevice() = default;

GLRenderDevice::~GLRenderDevice()
{
    m_ThreadBlock.Destroy();
}

u32 GLRenderDevice::Initialize(Vfs::FileSystem* fileSystem, u32 msaaSamples)
{
    m_ResourceManager.Initialize(fileSystem);
    m_ResourceManager.RegisterResourceDesc(new GLVertexBufferDesc(Rd::RESOURCE_VERTEX_BUFFER, "GLVertexStream"));
    m_ResourceManager.RegisterResourceDesc(new GLIndexBufferDesc(Rd::RESOURCE_INDEX_BUFFER, "GLIndexStream"));
    m_ResourceManager.RegisterResourceDesc(new GLTextureDesc(Rd::RESOURCE_TEXTURE, "GLTexture"));
    m_ResourceManager.RegisterResourceDesc(
        new GLRenderTargetViewDesc(Rd::RESOURCE_RENDER_TARGET_VIEW, "GLRenderTargetView"));
    m_ResourceManager.RegisterResourceDesc(
        new GLDepthStencilViewDesc(Rd::RESOURCE_DEPTH_STENCIL_VIEW, "GLDepthStencilView"));
    m_ResourceManager.RegisterResourceDesc(new GLGpuEffectDesc(Rd::RESOURCE_GPU_EFFECT, "GLGpuEffect"));
    m_nMSAASamples = msaaSamples;
    Utils::Log("GLRenderDevice::Initialize with MSAA [%d].", int(msaaSamples));
    Bindings().m_EnabledAttributes.Resize(MAX_VERTEX_ATTRIBUTES);
    return RESULT_OK;
}

void GLRenderDevice::Shutdown()
{
    m_ThreadBlock.Destroy();
    m_pRenderContext = nullptr;
    m_pIndexBuffer = nullptr;
    m_RenderTargets.clear();
    m_ResourceManager.Shutdown();
}

void GLRenderDevice::ResetCaches()
{
    m_DepthStencilCache = Rd::DEPTH_STENCIL_DESC();
    m_BlendCache = Rd::BLEND_DESC();
    m_RasterizerCache = Rd::RASTERIZER_DESC();
    m_Scissor = SCISSOR_STATE();
    m_pIndexBuffer = nullptr;
    m_RenderTargets.clear();
    Bindings().Reset();
}

Rd::RenderContext* GLRenderDevice::CreateRenderContext(Rd::GraphicsProtocal* view, const Rd::RenderContextParams& params)
{
    if (m_pRenderContext)
        return nullptr;
    GLRenderContext* context = new GLRenderContext(params);
    m_pRenderContext = context;
    if (context->Initialize(view) != RESULT_OK) {
        context->Release();
        return nullptr;
    }
    // A new context starts from the GL state the caches describe by default.
    ResetCaches();
    gl::LoadExtensions(&LoadProc, view);

    const char* vendor = reinterpret_cast<const char*>(gl::GetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    Utils::Log("GL_VENDOR:   %s", vendor ? vendor : "");
    Utils::Log("GL_RENDERER: %s", renderer ? renderer : "");
    Utils::Log("GL_VERSION:  %s", version ? version : "");
    m_DeviceInfo.m_Renderer = renderer;
    m_DeviceInfo.m_Vendor = vendor;
    m_DeviceInfo.m_Version = version;

    GLint maxTextureSize = 0;
    GLint textureUnits = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    gl::GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &textureUnits);
    m_DeviceInfo.m_nMaxTextureSize = u32(maxTextureSize);
    m_DeviceInfo.m_nMaxTextureSize2 = u32(maxTextureSize);
    m_DeviceInfo.m_nTextureUnits = u32(textureUnits);
    m_DeviceInfo.m_bRenderTargetFlipped = true;

    const std::vector<std::string> extensions = GetGLExtensionList();
    GLint vertexUniforms = 0;
    gl::GetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vertexUniforms);
    Utils::Log("MAX_TEXTURE_SIZE:  %d", int(maxTextureSize));
    Utils::Log("MAX_TEXTURE_UNIT:  %d", int(textureUnits));
    Utils::Log("MAX_VERTEX_UNIFORM_VECTORS:  %d", int(vertexUniforms));

    if (HasGLExtension(extensions, "GL_OES_packed_depth_stencil")) {
        m_DeviceInfo.m_nStencilCaps = 197;
        Utils::Log("GLRenderDevice: Stencil buffer is available.");
    } else {
        m_DeviceInfo.m_nStencilCaps = 0;
        Utils::Log("GLRenderDevice: Stencil buffer is not available.");
    }
    m_bPVRTC = HasGLExtension(extensions, "GL_IMG_texture_compression_pvrtc");
    m_bAnisotropic = HasGLExtension(extensions, "GL_EXT_texture_filter_anisotropic");
    const bool mapping = HasGLExtension(extensions, "GL_OES_mapbuffer") && gl::g_Extensions.pMapBufferOES &&
                         gl::g_Extensions.pUnmapBufferOES;
    StagingBuffers::getInstance().SetMappingAvailable(mapping);
    Utils::Log(mapping ? "GLRenderDevice: GL_OES_mapbuffer is available."
                       : "GLRenderDevice: GL_OES_mapbuffer is not available.");

    m_ThreadBlock.Create(view);
    return context;
}

void GLRenderDevice::ForgetRenderContext(GLRenderContext* context)
{
    if (m_pRenderContext == context) {
        m_pRenderContext = nullptr;
        m_bRasterizing = true;
    }
}

int GLRenderDevice::GetViewMultiSamples() const
{
    Rd::GraphicsProtocal* view = m_pRenderContext ? m_pRenderContext->GetView() : nullptr;
    return view ? view->getMultiSamples() : 0;
}

void GLRenderDevice::RestoreViewColorBuffer() const
{
    if (Rd::GraphicsProtocal* view = m_pRenderContext ? m_pRenderContext->GetView() : nullptr)
        view->restoreColorBuffer();
}

void GLRenderDevice::SetClearColor(const Math::ColourValue& colour)
{
    gl::ClearColor(colour.r, colour.g, colour.b, colour.a);
}

void GLRenderDevice::SetClearDepth(float depth)
{
    gl::ClearDepthf(depth);
}

void GLRenderDevice::SetClearStencil(i32 stencil)
{
    gl::ClearStencil(stencil);
}

Math::ColourValue GLRenderDevice::GetClearColor() const
{
    GLfloat value[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, value);
    return Math::ColourValue(value[0], value[1], value[2], value[3]);
}

float GLRenderDevice::GetClearDepth() const
{
    GLfloat depth = 0.0f;
    gl::GetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    return depth;
}

i32 GLRenderDevice::GetClearStencil() const
{
    GLint stencil = 0;
    gl::GetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    return stencil;
}

u32 GLRenderDevice::Clear(u32 flags)
{
    GLbitfield mask = 0;
    if (flags & Rd::CLEAR_COLOUR)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & Rd::CLEAR_DEPTH)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & Rd::CLEAR_STENCIL) {
        mask |= GL_STENCIL_BUFFER_BIT;
        StencilContent::MayHoldContent();
    } else if ((flags & Rd::CLEAR_DEPTH) && StencilContent::IsFreeInBoundFramebuffer()) {
        // Nothing to keep in the stencil: one plain write of the packed buffer.
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    gl::Clear(mask);
    return RESULT_OK;
}

u32 GLRenderDevice::BeginFrame()
{
    // The binding caches stay valid from frame to frame (only the device
    // changes them, and every stream and technique takes itself out when it
    // goes), so a steady frame binds nothing it had bound already.
    m_nDrawCalls = 0;
    return RESULT_OK;
}

void ForgetGLBindings()
{
    Bindings().Reset();
    StencilContent::MayHoldContent(); // what GL drew behind the device may have used it
    for (GLuint location = 0; location < MAX_VERTEX_ATTRIBUTES; ++location)
        gl::DisableVertexAttribArray(location);
}

Rd::InputLayout* GLRenderDevice::CreateInputLayout()
{
    return new GLInputLayout();
}

Rd::VertexStream* GLRenderDevice::CreateVertexStream(const std::vector<Rd::VertexBuffer*>& buffers,
                                                     Rd::InputLayout* layout)
{
    return new GLVertexStream(buffers, layout);
}

void GLRenderDevice::SetVertexStream(Rd::VertexStream* stream)
{
    if (stream)
        static_cast<GLVertexStream*>(stream)->Bind(0);
}

void GLRenderDevice::SetVertexStream(Rd::VertexStream* stream, u32 firstByte)
{
    if (stream)
        static_cast<GLVertexStream*>(stream)->Bind(firstByte);
}

bool GLRenderDevice::MapsBufferLocks() const
{
    return StagingBuffers::getInstance().UseMapping();
}

void GLRenderDevice::SetIndexBuffer(Rd::IndexBuffer* buffer, u32 baseOffset)
{
    m_pIndexBuffer = buffer;
    if (buffer)
        static_cast<GLIndexBuffer*>(buffer)->SetBaseOffset(baseOffset);
}

void GLRenderDevice::SubmitDraws()
{
    gl::Flush();
}

u32 GLRenderDevice::DrawPrimitive(u32 primitiveType, u32 firstVertex, u32 vertexCount)
{
    GLenum mode = GL_TRIANGLES;
    if (!ToGLPrimitive(primitiveType, mode)) {
        Utils::LogError("GLRenderDevice::DrawPrimitive with unknown primitive type [%u].", primitiveType);
        return RESULT_FAIL;
    }
    if (m_DepthStencilCache.StencilEnable)
        StencilContent::MayHoldContent();
    if (m_bRasterizing)
        gl::DrawArrays(mode, GLint(firstVertex), GLsizei(vertexCount));
    ++m_nDrawCalls;
    return RESULT_OK;
}

u32 GLRenderDevice::DrawIndexedPrimitive(u32 primitiveType, u32 firstIndex, u32 indexCount)
{
    GLenum mode = GL_TRIANGLES;
    if (!ToGLPrimitive(primitiveType, mode)) {
        Utils::LogError("GLRenderDevice::DrawIndexedPrimitive with unknown primitive type [%u].", primitiveType);
        return RESULT_FAIL;
    }
    GLIndexBuffer* buffer = static_cast<GLIndexBuffer*>(m_pIndexBuffer);
    if (!buffer || buffer->GetSize() == 0) {
        Utils::LogError("GLRenderDevice::DrawIndexedPrimitive without a created index buffer.");
        return RESULT_FAIL;
    }
    // ES 2.0 leaves reads past the index store undefined: refuse them here.
    const u64 indexBytes = buffer->Is16Bit() ? 2u : 4u;
    const u64 end = u64(buffer->GetBaseOffset()) + (u64(firstIndex) + u64(indexCount)) * indexBytes;
    if (end > u64(buffer->GetSize())) {
        Utils::LogError("GLRenderDevice::DrawIndexedPrimitive indices [%u, +%u] from byte [%u] lie past the index "
                        "buffer of [%u] bytes.",
                        firstIndex, indexCount, buffer->GetBaseOffset(), buffer->GetSize());
        return RESULT_FAIL;
    }
    const void* indices = buffer->BindForDraw(firstIndex);
    if (m_DepthStencilCache.StencilEnable)
        StencilContent::MayHoldContent();
    if (m_bRasterizing)
        gl::DrawElements(mode, GLsizei(indexCount), buffer->Is16Bit() ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices);
    ++m_nDrawCalls;
    return RESULT_OK;
}

Rd::RenderBufferObject* GLRenderDevice::CreateRenderBufferObject(Rd::RenderTargetView* target,
                                                                 Rd::DepthStencilView* depthStencil)
{
    std::vector<Rd::RenderTargetView*> targets;
    if (target)
        targets.push_back(target);
    return CreateRenderBufferObject(targets, depthStencil);
}

// An object needs something to take its size from, and every view it binds.
Rd::RenderBufferObject* GLRenderDevice::CreateRenderBufferObject(const std::vector<Rd::RenderTargetView*>& targets,
                                                                 Rd::DepthStencilView* depthStencil)
{
    const bool hasNull = std::find(targets.begin(), targets.end(), nullptr) != targets.end();
    if (hasNull || (targets.empty() && !depthStencil)) {
        Utils::LogError(hasNull ? "GLRenderDevice::CreateRenderBufferObject refused: a render-target view is null."
                                : "GLRenderDevice::CreateRenderBufferObject refused: no render-target view and no "
                                  "depth-stencil view.");
        for (Rd::RenderTargetView* view : targets)
            Utils::SafeRelease(view);
        Utils::SafeRelease(depthStencil);
        return nullptr;
    }
    return new GLRenderBufferObject(targets, depthStencil);
}

u32 GLRenderDevice::PushRenderBufferObject(Rd::RenderBufferObject* object)
{
    if (!object || object->getRTCount() == 0)
        return RESULT_FAIL;
    m_RenderTargets.push_back(object);
    static_cast<GLRenderBufferObject*>(object)->Begin();
    return RESULT_OK;
}

u32 GLRenderDevice::PopRenderBufferObject()
{
    if (m_RenderTargets.empty())
        return RESULT_FAIL;
    static_cast<GLRenderBufferObject*>(m_RenderTargets.back())->End();
    m_RenderTargets.pop_back();
    if (m_RenderTargets.empty() && m_pRenderContext) {
        if (Rd::DepthStencilView* view = m_pRenderContext->GetDepthStencilView()) {
            if (const GLDepthStencilView* glView = dynamic_cast<const GLDepthStencilView*>(view))
                glView->Attach();
            view->Release();
        }
    }
    return RESULT_OK;
}

void GLRenderDevice::SetBlendState(const Rd::BLEND_DESC* desc)
{
    if (desc)
        GLBlendState::Apply(*desc, m_BlendCache);
}

void GLRenderDevice::GetBlendState(Rd::BLEND_DESC* out) const
{
    if (out)
        *out = m_BlendCache;
}

void GLRenderDevice::SetDepthStencilState(const Rd::DEPTH_STENCIL_DESC* desc)
{
    if (desc)
        GLDepthStencilState::Apply(*desc, m_DepthStencilCache);
}

void GLRenderDevice::GetDepthStencilState(Rd::DEPTH_STENCIL_DESC* out) const
{
    if (out)
        *out = m_DepthStencilCache;
}

void GLRenderDevice::SetRasterizerState(const Rd::RASTERIZER_DESC* desc)
{
    if (desc)
        GLRasterizerState::Apply(*desc, m_RasterizerCache);
}

void GLRenderDevice::GetRasterizerState(Rd::RASTERIZER_DESC* out) const
{
    if (out)
        *out = m_RasterizerCache;
}

void GLRenderDevice::SetDefaultTextureFilter(u32 mode, u32 anisotropy)
{
    BindingCache& bindings = Bindings();
    if (bindings.m_nDefaultFilter != mode || bindings.m_nDefaultAnisotropy != anisotropy) {
        bindings.m_nDefaultFilter = mode;
        bindings.m_nDefaultAnisotropy = anisotropy;
    }
}

u32 GLRenderDevice::GetDefaultTextureFilter() const
{
    return Bindings().m_nDefaultFilter;
}

u32 GLRenderDevice::GetDefaultTextureAnisotropy() const
{
    return Bindings().m_nDefaultAnisotropy;
}

u32 GLRenderDevice::ColourToPacked(const Math::ColourValue& colour) const
{
    return colour.toPacked();
}

Math::ColourValue GLRenderDevice::PackedToColour(u32 packed) const
{
    return Math::ColourValue::FromPacked(packed);
}

void GLRenderDevice::GetScissor(SCISSOR_STATE* out) const
{
    if (out)
        *out = m_Scissor;
}

void GLRenderDevice::SetScissor(const SCISSOR_STATE* state)
{
    if (!state)
        return;
    m_Scissor = *state;
    if (m_Scissor.m_bEnable)
        gl::Enable(GL_SCISSOR_TEST);
    else
        gl::Disable(GL_SCISSOR_TEST);
    ApplyScissor();
}

void GLRenderDevice::SetScissorBase(i32 x, i32 y, i32 width, i32 height)
{
    m_ScissorBase[0] = float(x);
    m_ScissorBase[1] = float(y);
    m_ScissorBase[2] = float(width);
    m_ScissorBase[3] = float(height);
    if (m_Scissor.m_bEnable)
        ApplyScissor();
}

void GLRenderDevice::ApplyScissor()
{
    const float x = m_ScissorBase[0];
    const float y = m_ScissorBase[1];
    const float width = m_ScissorBase[2];
    const float height = m_ScissorBase[3];
    gl::Scissor(GLint(x + width * m_Scissor.m_fLeft), GLint(y + height * m_Scissor.m_fBottom),
                GLsizei(width * (m_Scissor.m_fRight - m_Scissor.m_fLeft)),
                GLsizei(height * (m_Scissor.m_fTop - m_Scissor.m_fBottom)));
}

} // namespace GLRd
