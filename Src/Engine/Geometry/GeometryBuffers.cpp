// The GPU side of a geometry's buffer records, made on first request through
// the engine root's render device and shared by every model over the geometry.
#include <cstring>

#include "Engine/Geometry/core_Geometry.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

Rd::RenderDevice* Device()
{
    Root* const root = __PTR_GLOBAL->pRoot;
    Rd::RenderDevice* const device = root ? root->pRenderDevice : nullptr;
    if (!device)
        Utils::LogError("Geometry: no render device to make buffers with.");
    return device;
}

template <class T> T* NewBuffer(Rd::RenderDevice& device, u32 type)
{
    Base::Resource* resource = device.GetResourceManager()->CreateResource(type);
    T* const buffer = dynamic_cast<T*>(resource);
    if (!buffer)
        Utils::SafeRelease(resource);
    return buffer;
}

// A static or dynamic vertex buffer of the size, filled from data when size > 0.
Rd::VertexBuffer* MakeVertexBuffer(Rd::RenderDevice& device, u32 size, u32 usage, const void* data)
{
    Rd::VertexBuffer* buffer = NewBuffer<Rd::VertexBuffer>(device, Rd::RESOURCE_VERTEX_BUFFER);
    if (!buffer)
        return nullptr;
    if (buffer->Create(Rd::BUFFER_DESC(size, usage)) != RESULT_OK ||
        (size > 0 && buffer->Update(0, 0, data) != RESULT_OK)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

void ReleaseAll(std::vector<Rd::VertexBuffer*>& buffers)
{
    for (Rd::VertexBuffer*& buffer : buffers)
        Utils::SafeRelease(buffer);
    buffers.clear();
}

// The stream takes over one reference of each buffer and of the layout; on
// failure they are released here.
Rd::VertexStream* MakeStream(Rd::RenderDevice& device, std::vector<Rd::VertexBuffer*>& buffers, u32 format)
{
    for (Rd::VertexBuffer* buffer : buffers) {
        if (!buffer) {
            ReleaseAll(buffers);
            Utils::LogError("Geometry: a vertex buffer could not be made.");
            return nullptr;
        }
    }
    Rd::InputLayout* const layout = InputLayoutCache::getInstance()->GetMultiStreamLayout(format);
    if (!layout) {
        ReleaseAll(buffers);
        Utils::LogError("Geometry: no input layout for vertex format [0x%x].", format);
        return nullptr;
    }
    return device.CreateVertexStream(buffers, layout);
}

} // namespace

Geometry::BufferData::~BufferData()
{
    ReleaseGpuObjects();
}

void Geometry::BufferData::ReleaseGpuObjects()
{
    Utils::SafeRelease(m_pStream);
    Utils::SafeRelease(m_pIndexBuffer);
}

Rd::VertexStream* Geometry::BufferData::GetVertexStream()
{
    if (m_pStream)
        return m_pStream;
    Rd::RenderDevice* const device = Device();
    if (!device)
        return nullptr;
    const u32 V = m_nVertices;
    std::vector<Rd::VertexBuffer*> buffers = {
        MakeVertexBuffer(*device, V * POSITION_NORMAL_BYTES, Rd::USAGE_STATIC, m_PositionsNormals.data()),
        MakeVertexBuffer(*device, V * m_nTexCoordSets * TEXCOORD_BYTES, Rd::USAGE_STATIC, m_TexCoords.data()),
        MakeVertexBuffer(*device, V * COLOUR_TANGENT_BYTES, Rd::USAGE_STATIC, m_ColourTangents.data()),
    };
    if (HasBlendData())
        buffers.push_back(MakeVertexBuffer(*device, V * GetBlendStride(), Rd::USAGE_STATIC, m_BlendData.data()));
    m_pStream = MakeStream(*device, buffers, m_nFormat);
    return m_pStream;
}

Rd::VertexStream* Geometry::BufferData::CreateSkinnedVertexStream()
{
    Rd::VertexStream* const shared = GetVertexStream();
    Rd::RenderDevice* const device = shared ? Device() : nullptr;
    if (!device)
        return nullptr;
    Rd::VertexBuffer* const texCoords = shared->getVertexBuffer(1);
    Rd::VertexBuffer* const colours = shared->getVertexBuffer(2);
    texCoords->AddRef();
    colours->AddRef();
    std::vector<Rd::VertexBuffer*> buffers = {
        MakeVertexBuffer(*device, m_nVertices * POSITION_NORMAL_BYTES, Rd::USAGE_DYNAMIC, m_PositionsNormals.data()),
        texCoords,
        colours,
    };
    return MakeStream(*device, buffers, m_nFormat & ~u32(VF_SKINNING));
}

Rd::IndexBuffer* Geometry::BufferData::GetIndexBuffer()
{
    if (m_pIndexBuffer)
        return m_pIndexBuffer;
    Rd::RenderDevice* const device = Device();
    Rd::IndexBuffer* const buffer = device ? NewBuffer<Rd::IndexBuffer>(*device, Rd::RESOURCE_INDEX_BUFFER) : nullptr;
    if (!buffer)
        return nullptr;
    const u32 size = u32(m_IndexData.size());
    if (buffer->Create(Rd::BUFFER_DESC(size, Rd::USAGE_STATIC, m_b16BitIndices ? 1 : 0)) != RESULT_OK) {
        buffer->Release();
        Utils::LogError("Geometry: an index buffer of [%u] bytes could not be made.", size);
        return nullptr;
    }
    if (size > 0) {
        void* data = nullptr;
        if (buffer->Lock(0, size, &data, Rd::LOCK_KEEP) != RESULT_OK || !data) {
            buffer->Release();
            Utils::LogError("Geometry: an index buffer of [%u] bytes could not be filled.", size);
            return nullptr;
        }
        std::memcpy(data, m_IndexData.data(), size);
        buffer->Unlock();
    }
    m_pIndexBuffer = buffer;
    return m_pIndexBuffer;
}

} // namespace Core
