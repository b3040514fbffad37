#include "Engine/Visual3D/core_SurfaceChain.h"

#include <cstring>

#include "Engine/Render/core_Material.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "Engine/Visual3D/core_SurfaceChainRenderable.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Utils/util_Debug.h"
#include "Visual3DShared.h"

namespace Core {

namespace {

struct BlendPreset
{
    const char* m_pName;
    u32 m_nBlendMode;
};
const BlendPreset BLEND_PRESETS[] = {
    {"Ribbon", Material::BLEND_ADD},
    {"RibbonAlphaBlend", Material::BLEND_ALPHA},
    {"RibbonColorBlend", Material::BLEND_MODULATE},
};

// Indices of a vertex count above this need 32 bits.
const u64 MAX_16BIT_VERTICES = 65536;

} // namespace

void SurfaceChain::SurfaceChainElement::setColour(const Math::ColourValue& value)
{
    colour = value;
    packedColour = PackVertexColour(value);
}

SurfaceChain* SurfaceChain::create(bool dynamic)
{
    return new SurfaceChain(dynamic);
}

SurfaceChain::SurfaceChain(bool dynamic) : m_bDynamic(dynamic)
{
    setClass(GetEngineClass<SurfaceChain>());
    m_LocalBox.setExtents(Math::Vector3(-5.0f, -5.0f, -5.0f), Math::Vector3(5.0f, 5.0f, 5.0f));
    setupChains();
    m_pRenderable = new SurfaceChainRenderable(this);
    m_Renderables.push_back(m_pRenderable);
}

SurfaceChain::~SurfaceChain()
{
    m_Renderables.clear();
    delete m_pRenderable;
}

void SurfaceChain::setupChains()
{
    m_Elements.assign(size_t(m_nChains) * m_nMaxElements, SurfaceChainElement());
    m_Segments.assign(m_nChains, SurfaceChainSegment());
    for (u32 chain = 0; chain < m_nChains; ++chain)
        m_Segments[chain].start = chain * m_nMaxElements;
    m_bElementTotalDirty = true;
    m_bTriangleTotalDirty = true;
}

void SurfaceChain::setMaxElements(u32 n)
{
    if (n == m_nMaxElements)
        return;
    if (u64(n) * m_nChains > MAX_ELEMENT_SLOTS) {
        Utils::LogError("SurfaceChain: [%u] chains of [%u] elements are more than [%u]; kept [%u].", m_nChains, n,
                        MAX_ELEMENT_SLOTS, m_nMaxElements);
        return;
    }
    m_nMaxElements = n;
    setupChains();
    m_bVertexBufferDirty = m_bIndexBufferDirty = m_bVertexContentDirty = m_bIndexContentDirty = true;
}

void SurfaceChain::setNumberOfChains(u32 n)
{
    if (n == m_nChains)
        return;
    if (u64(n) * m_nMaxElements > MAX_ELEMENT_SLOTS) {
        Utils::LogError("SurfaceChain: [%u] chains of [%u] elements are more than [%u]; kept [%u].", n,
                        m_nMaxElements, MAX_ELEMENT_SLOTS, m_nChains);
        return;
    }
    m_nChains = n;
    setupChains();
    m_bVertexBufferDirty = m_bIndexBufferDirty = m_bVertexContentDirty = m_bIndexContentDirty = true;
}

void SurfaceChain::setFacing(u32 facing)
{
    m_nFacing = facing;
    m_bVertexContentDirty = true;
}

void SurfaceChain::setTexCoordDirection(u32 direction)
{
    m_nTexCoordDirection = direction;
    m_bVertexContentDirty = true;
}

void SurfaceChain::setUseTexCoords(bool use)
{
    m_bUseTexCoords = use;
    m_bVertexBufferDirty = true;
    m_bVertexContentDirty = true;
}

Material* SurfaceChain::getMaterial() const
{
    return m_pRenderable->getMaterial();
}

void SurfaceChain::setMaterial(const Utils::String& name)
{
    Material* const material = getMaterial();
    material->SetName(name);
    for (const BlendPreset& preset : BLEND_PRESETS)
        if (name == preset.m_pName)
            material->SetBlendMode(preset.m_nBlendMode);
}

const Utils::String& SurfaceChain::getMaterialName() const
{
    return getMaterial()->GetName();
}

void SurfaceChain::setTexture(const Utils::String& fileName)
{
    getMaterial()->SetDiffuseMap(LoadTexture(fileName, true));
}

Utils::String SurfaceChain::getTextureName() const
{
    const Rd::Texture* const texture = getMaterial()->GetDiffuseMap();
    return texture ? texture->GetName() : Utils::String();
}

void SurfaceChain::addChainElement(u32 chain, const SurfaceChainElement& element)
{
    if (chain >= m_nChains || m_nMaxElements == 0)
        return;
    SurfaceChainSegment& segment = m_Segments[chain];
    segment.count += 1;
    if (segment.head == EMPTY) {
        segment.head = segment.tail = m_nMaxElements - 1;
    } else {
        segment.head = previousSlot(segment.head);
        if (segment.head == segment.tail) {
            // The ring was full: the oldest element goes.
            segment.tail = previousSlot(segment.tail);
            segment.count -= 1;
        }
    }
    SurfaceChainElement& slot = m_Elements[segment.start + segment.head];
    slot = element;
    slot.packedColour = PackVertexColour(element.colour);
    m_bVertexContentDirty = m_bIndexContentDirty = true;
    m_bElementTotalDirty = true;
    segment.triangles = segment.count >= 2 ? 2 * (segment.count - 1) : 0;
    m_bTriangleTotalDirty = true;
}

void SurfaceChain::clearChain(u32 chain)
{
    if (chain >= m_nChains)
        return;
    SurfaceChainSegment& segment = m_Segments[chain];
    segment.head = segment.tail = EMPTY;
    segment.count = 0;
    segment.triangles = 0;
    m_bVertexContentDirty = m_bIndexContentDirty = true;
    m_bElementTotalDirty = m_bTriangleTotalDirty = true;
}

u32 SurfaceChain::getElementTotal()
{
    if (m_bElementTotalDirty) {
        m_nElementTotal = 0;
        for (const SurfaceChainSegment& segment : m_Segments)
            if (segment.count >= 2)
                m_nElementTotal += segment.count;
        m_bElementTotalDirty = false;
    }
    return m_nElementTotal;
}

u32 SurfaceChain::getTriangleTotal()
{
    if (m_bTriangleTotalDirty) {
        m_nTriangleTotal = 0;
        for (const SurfaceChainSegment& segment : m_Segments)
            m_nTriangleTotal += segment.triangles;
        m_bTriangleTotalDirty = false;
    }
    return m_nTriangleTotal;
}

u32 SurfaceChain::getVertexStride() const
{
    return 12 + (m_bUseTexCoords ? 8 : 0) + (m_bUseColours ? 4 : 0);
}

bool SurfaceChain::uses32BitIndices() const
{
    return u64(m_nChains) * m_nMaxElements * SurfaceChainRenderable::VERTICES_ACROSS > MAX_16BIT_VERTICES;
}

void SurfaceChain::writeVertices(void* out, const Math::Vector3& eye)
{
    const u32 stride = getVertexStride();
    // Never more than the element total the caller sized the buffer for, even
    // when an owner left a segment inconsistent.
    u32 budget = getElementTotal();
    u8* cursor = static_cast<u8*>(out);
    for (const SurfaceChainSegment& segment : m_Segments) {
        if (segment.head == EMPTY || segment.head == segment.tail || segment.count < 2)
            continue;
        const SurfaceChainElement* const ring = &m_Elements[segment.start];
        u32 slot = segment.head;
        for (u32 step = 0; step < m_nMaxElements && budget > 0; ++step, --budget) {
            const SurfaceChainElement& e = ring[slot];
            Math::Vector3 tangent;
            if (slot == segment.head)
                tangent = ring[nextSlot(slot)].position - e.position;
            else if (slot == segment.tail)
                tangent = e.position - ring[previousSlot(slot)].position;
            else
                tangent = ring[nextSlot(slot)].position - ring[previousSlot(slot)].position;
            Math::Vector3 across;
            if (m_nFacing == FACE_NORMAL) {
                across = e.normal;
            } else {
                across = tangent.crossProduct(m_nFacing == FACE_CAMERA ? eye - e.position : e.normal);
                across.normalise();
            }
            const Math::Vector3 edges[2] = {e.position - across * e.width, e.position + across * e.width};
            const float acrossCoords[2] = {m_fAcrossStart, m_fAcrossEnd};
            for (u32 side = 0; side < 2; ++side) {
                std::memcpy(cursor, &edges[side].x, 12);
                u32 offset = 12;
                if (m_bUseTexCoords) {
                    const float uv[2] = {m_nTexCoordDirection == 0 ? e.texCoord : acrossCoords[side],
                                         m_nTexCoordDirection == 0 ? acrossCoords[side] : e.texCoord};
                    std::memcpy(cursor + offset, uv, 8);
                    offset += 8;
                }
                if (m_bUseColours)
                    std::memcpy(cursor + offset, &e.packedColour, 4);
                cursor += stride;
            }
            if (slot == segment.tail)
                break;
            slot = nextSlot(slot);
        }
    }
}

void SurfaceChain::writeIndices(void* out)
{
    const bool wide = uses32BitIndices();
    u32 budget = getTriangleTotal() / 2; // pairs of elements
    u8* cursor = static_cast<u8*>(out);
    u32 base = 0;
    for (const SurfaceChainSegment& segment : m_Segments) {
        if (segment.head == EMPTY || segment.head == segment.tail || segment.count < 2)
            continue;
        u32 slot = segment.head;
        for (u32 step = 0; step + 1 < m_nMaxElements && slot != segment.tail && budget > 0; ++step, --budget) {
            // The nearer element's edges are base, base + 1; the next one's base + 2, base + 3.
            const u32 indices[6] = {base + 2, base, base + 3, base, base + 3, base + 1};
            for (const u32 index : indices) {
                if (wide) {
                    std::memcpy(cursor, &index, 4);
                    cursor += 4;
                } else {
                    const u16 narrow = u16(index);
                    std::memcpy(cursor, &narrow, 2);
                    cursor += 2;
                }
            }
            base += 2;
            slot = nextSlot(slot);
        }
        base += 2;
    }
}

void SurfaceChain::makeVertexBuffer()
{
    m_pRenderable->setVertexStream(nullptr, 0);
    RenderData& data = m_pRenderable->renderData();
    data.m_nVertexCount = 0;
    Rd::RenderDevice* const device = GetRenderDevice();
    const u32 stride = getVertexStride();
    const u32 vertices = m_nChains * m_nMaxElements * SurfaceChainRenderable::VERTICES_ACROSS;
    if (!device || vertices == 0)
        return;
    const u32 format = VF_POSITION | (m_bUseTexCoords ? u32(VF_TEXCOORD0) : 0u) | (m_bUseColours ? u32(VF_COLOUR0) : 0u);
    const u32 usage = m_bDynamic ? Rd::USAGE_DYNAMIC : Rd::USAGE_STATIC;
    Rd::VertexStream* const stream = NewInterleavedStream(format, vertices * stride, usage);
    if (!stream) {
        Utils::LogError("SurfaceChain: the vertex buffer for [%u] vertices cannot be made.", vertices);
        return;
    }
    m_pRenderable->setVertexStream(stream, u16(stride));
    data.m_nVertexCount = vertices;
}

void SurfaceChain::makeIndexBuffer()
{
    m_pRenderable->setIndexBuffer(nullptr, 2);
    RenderData& data = m_pRenderable->renderData();
    data.m_nIndexCount = 0;
    data.m_nIndexOffset = 0;
    const u32 slots = m_nChains * m_nMaxElements;
    if (!GetRenderDevice() || slots == 0)
        return;
    const bool wide = uses32BitIndices();
    const u32 indexSize = wide ? 4 : 2;
    Rd::IndexBuffer* indices = NewIndexBuffer();
    const u32 usage = m_bDynamic ? Rd::USAGE_DYNAMIC : Rd::USAGE_STATIC;
    if (!indices || indices->Create(Rd::BUFFER_DESC(slots * 6 * indexSize, usage, wide ? 0 : 1)) != RESULT_OK) {
        Utils::SafeRelease(indices);
        Utils::LogError("SurfaceChain: the index buffer for [%u] elements cannot be made.", slots);
        return;
    }
    m_pRenderable->setIndexBuffer(indices, indexSize);
    data.m_nIndexCount = slots * 6;
}

void SurfaceChain::updateVertices()
{
    Rd::VertexStream* const stream = m_pRenderable->getVertexStream();
    Rd::VertexBuffer* const buffer = stream ? stream->getVertexBuffer(0) : nullptr;
    if (!buffer)
        return;
    RenderData& data = m_pRenderable->renderData();
    const u32 total = getElementTotal();
    data.m_nVertexCount = 0;
    if (total == 0)
        return;
    const Camera* const camera = m_nFacing == FACE_CAMERA ? ViewCamera() : nullptr;
    const Math::Vector3 eye = camera ? camera->getPosition() : Math::Vector3(0.0f, 0.0f, 0.0f);
    void* out = nullptr;
    const u32 bytes = 2 * total * getVertexStride();
    if (buffer->Lock(0, bytes, &out, m_bDynamic ? Rd::LOCK_DISCARD : Rd::LOCK_KEEP) != RESULT_OK || !out)
        return;
    writeVertices(out, eye);
    buffer->Unlock();
    data.m_nVertexCount = 2 * total;
}

void SurfaceChain::updateIndices()
{
    Rd::IndexBuffer* const indices = m_pRenderable->getIndexBuffer();
    if (!indices)
        return;
    RenderData& data = m_pRenderable->renderData();
    const u32 triangles = getTriangleTotal();
    data.m_nIndexCount = 0;
    if (triangles == 0)
        return;
    void* out = nullptr;
    const u32 bytes = 3 * triangles * (uses32BitIndices() ? 4 : 2);
    if (indices->Lock(0, bytes, &out, m_bDynamic ? Rd::LOCK_DISCARD : Rd::LOCK_KEEP) != RESULT_OK || !out)
        return;
    writeIndices(out);
    indices->Unlock();
    data.m_nIndexCount = 3 * triangles;
}

void SurfaceChain::prepareRender()
{
    if (m_bVertexBufferDirty) {
        makeVertexBuffer();
        m_bVertexBufferDirty = false;
    }
    if (m_bIndexBufferDirty) {
        makeIndexBuffer();
        m_bIndexBufferDirty = false;
    }
    if (m_bDynamic || m_nFacing == FACE_CAMERA || m_bVertexContentDirty) {
        updateVertices();
        m_bVertexContentDirty = false;
        if (m_bDynamic) {
            updateIndices();
            m_bIndexContentDirty = false;
            return;
        }
    }
    if (m_bIndexContentDirty) {
        updateIndices();
        m_bIndexContentDirty = false;
    }
}

} // namespace Core
