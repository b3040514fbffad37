#include <cstring>

#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const u32 QUAD_BYTES = ScreenQuad::VERTEX_COUNT * sizeof(ScreenQuad::Vertex);
static_assert(sizeof(ScreenQuad::Vertex) == 20, "the screen quad's vertex format 5 has 20 bytes");

} // namespace

ScreenQuad* ScreenQuad::getInstance()
{
    static ScreenQuad s_Quad;
    return &s_Quad;
}

ScreenQuad::~ScreenQuad()
{
    Shutdown();
}

void ScreenQuad::GetVertices(bool flipped, Vertex (&vertices)[VERTEX_COUNT])
{
    // Top-left, top-right, bottom-right, bottom-left: a fan over the whole target.
    const float top = flipped ? 1.0f : 0.0f;
    const float bottom = flipped ? 0.0f : 1.0f;
    vertices[0] = {-1.0f, 1.0f, -1.0f, 0.0f, top};
    vertices[1] = {1.0f, 1.0f, -1.0f, 1.0f, top};
    vertices[2] = {1.0f, -1.0f, -1.0f, 1.0f, bottom};
    vertices[3] = {-1.0f, -1.0f, -1.0f, 0.0f, bottom};
}

u32 ScreenQuad::Initialize()
{
    Shutdown();
    Rd::VertexBuffer* buffer = NewVertexStream();
    if (!buffer || buffer->Create(Rd::BUFFER_DESC(QUAD_BYTES, Rd::USAGE_STATIC)) != RESULT_OK) {
        Utils::SafeRelease(buffer);
        Utils::LogError("ScreenQuad::Initialize cannot make its vertex buffer.");
        return RESULT_FAIL;
    }
    Rd::InputLayout* layout = InputLayoutCache::getInstance()->GetInterleavedLayout(VF_SCREEN_QUAD);
    if (!layout) {
        buffer->Release();
        Utils::LogError("ScreenQuad::Initialize cannot make its input layout.");
        return RESULT_FAIL;
    }
    m_pStream = GetRenderDevice()->CreateVertexStream(std::vector<Rd::VertexBuffer*>(1, buffer), layout);
    Reset();
    return RESULT_OK;
}

u32 ScreenQuad::Shutdown()
{
    Utils::SafeRelease(m_pStream);
    return RESULT_OK;
}

void ScreenQuad::Reset()
{
    Rd::VertexBuffer* buffer = m_pStream ? m_pStream->getVertexBuffer(0) : nullptr;
    void* data = nullptr;
    if (!buffer || buffer->Lock(0, QUAD_BYTES, &data, Rd::LOCK_KEEP) != RESULT_OK)
        return;
    if (data) {
        Vertex vertices[VERTEX_COUNT];
        GetVertices(GetRenderDevice()->GetDeviceInfo().m_bRenderTargetFlipped, vertices);
        std::memcpy(data, vertices, QUAD_BYTES);
    }
    buffer->Unlock();
}

void ScreenQuad::Draw()
{
    if (!m_pStream)
        return;
    Rd::RenderDevice* device = GetRenderDevice();
    device->SetVertexStream(m_pStream);
    device->DrawPrimitive(Rd::PT_TRIANGLE_FAN, 0, VERTEX_COUNT);
}

} // namespace Core
