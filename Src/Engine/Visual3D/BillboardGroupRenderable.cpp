#include "Engine/Visual3D/core_BillboardGroupRenderable.h"

#include <cstring>

#include "Engine/Render/core_Material.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "Engine/Visual3D/core_Billboard.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_Particle.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

struct Vertex
{
    float x, y, z;
    float u, v, phase; // read through the normal slot
    u32 colour;
};
static_assert(sizeof(Vertex) == BillboardGroupRenderable::VERTEX_BYTES, "billboard vertices are 28 bytes");

// Field by field: a vertex assembled on the stack and copied whole is read back
// before its parts have reached the cache, which stalls every vertex.
inline void WriteVertex(u8* out, const Math::Vector3& position, float u, float v, float phase, u32 colour)
{
    const float fields[6] = {position.x, position.y, position.z, u, v, phase};
    for (int i = 0; i < 6; ++i)
        std::memcpy(out + 4 * i, &fields[i], 4);
    std::memcpy(out + 24, &colour, 4);
}

// The four vertices of a quad: right-top, right-bottom, left-bottom, left-top.
// The colours come in Billboard::Corner order.
template <class Offsets>
inline void WriteBillboardQuad(u8* out, const Math::Vector3& p, const Offsets& offsets, const BillboardGroup::TileRect& tile,
                      float phase, const u32 colours[Billboard::CORNER_COUNT])
{
    const u32 vertexBytes = BillboardGroupRenderable::VERTEX_BYTES;
    WriteVertex(out, p + offsets.rightTop, tile.uRight, tile.vTop, phase, colours[Billboard::RIGHT_TOP]);
    WriteVertex(out + vertexBytes, p + offsets.rightBottom, tile.uRight, tile.vBottom, phase,
                colours[Billboard::RIGHT_BOTTOM]);
    WriteVertex(out + 2 * vertexBytes, p + offsets.leftBottom, tile.uLeft, tile.vBottom, phase,
                colours[Billboard::LEFT_BOTTOM]);
    WriteVertex(out + 3 * vertexBytes, p + offsets.leftTop, tile.uLeft, tile.vTop, phase,
                colours[Billboard::LEFT_TOP]);
}

} // namespace

BillboardGroupRenderable::BillboardGroupRenderable(BillboardGroup* group) : m_pGroup(group)
{
    m_nQueueIndex = QUEUE_TRANSLUCENT;
    m_World = Math::Matrix4::IDENTITY;
    m_pMaterial = Material::Create();
    m_pMaterial->SetTwoSided(true);
    m_pMaterial->SetEffect(Utils::String("basewhite"), 0);
    m_RenderData.m_nFlags = RenderData::FLAG_INDEXED;
    m_RenderData.m_nIndexSize = 2;
    m_RenderData.m_nPrimitiveType = Rd::PT_TRIANGLES;
    m_RenderData.m_pMaterial = m_pMaterial;
    m_RenderData.m_pWorldMatrix = &m_World;
}

BillboardGroupRenderable::~BillboardGroupRenderable()
{
    if (m_pCursor)
        endUpdate();
    releaseBuffers();
    Utils::SafeRelease(m_pMaterial);
}

RenderData* BillboardGroupRenderable::getRenderData()
{
    m_pGroup->updateGeometry();
    return m_pStream && m_pIndexBuffer ? &m_RenderData : nullptr;
}

void BillboardGroupRenderable::releaseBuffers()
{
    Utils::SafeRelease(m_pStream);
    Utils::SafeRelease(m_pIndexBuffer);
    m_RenderData.m_pVertexStream = nullptr;
    m_RenderData.m_pIndexBuffer = nullptr;
}

void BillboardGroupRenderable::makeBuffers(u32 poolSize)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    if (!device || poolSize == 0)
        return;
    m_pStream = NewInterleavedStream(VF_BILLBOARD, poolSize * BILLBOARD_BYTES, Rd::USAGE_DYNAMIC);
    if (!m_pStream) {
        Utils::LogError("BillboardGroup: the vertex buffer for [%u] billboards cannot be made.", poolSize);
        return;
    }

    m_pIndexBuffer = NewIndexBuffer();
    void* data = nullptr;
    if (!m_pIndexBuffer || m_pIndexBuffer->Create(Rd::BUFFER_DESC(poolSize * 12, Rd::USAGE_STATIC, 1)) != RESULT_OK ||
        m_pIndexBuffer->Lock(0, 0, &data, Rd::LOCK_DISCARD) != RESULT_OK || !data) {
        releaseBuffers();
        Utils::LogError("BillboardGroup: the index buffer for [%u] billboards cannot be made.", poolSize);
        return;
    }
    // Right-top, right-bottom, left-bottom and left-bottom, left-top, right-top.
    u16* indices = static_cast<u16*>(data);
    for (u32 quad = 0; quad < poolSize; ++quad) {
        const u16 base = u16(quad * 4);
        const u16 pattern[6] = {base, u16(base + 1), u16(base + 2), u16(base + 2), u16(base + 3), base};
        std::memcpy(indices + quad * 6, pattern, sizeof(pattern));
    }
    m_pIndexBuffer->Unlock();
    m_RenderData.m_pVertexStream = m_pStream;
    m_RenderData.m_pIndexBuffer = m_pIndexBuffer;
}

void BillboardGroupRenderable::axesFor(const Billboard* billboard, const Math::Vector3& position, Math::Vector3& x,
                                       Math::Vector3& y) const
{
    const BillboardGroup& group = *m_pGroup;
    Math::Vector3 toBillboard(0.0f, 0.0f, 0.0f);
    if (billboard) {
        toBillboard = position - group.getCameraPosition();
        toBillboard.normalise();
    }
    switch (group.m_nBillboardType) {
    case BillboardGroup::BBT_ORIENTED_COMMON:
        y = group.m_vCommonDirection;
        x = toBillboard.crossProduct(y);
        break;
    case BillboardGroup::BBT_ORIENTED_SELF:
        y = billboard ? billboard->m_vDirection : group.m_vCommonDirection;
        x = toBillboard.crossProduct(y);
        break;
    case BillboardGroup::BBT_PERPENDICULAR_COMMON:
        x = group.m_vCommonUp.crossProduct(group.m_vCommonDirection);
        y = group.m_vCommonDirection.crossProduct(x);
        break;
    case BillboardGroup::BBT_PERPENDICULAR_SELF: {
        const Math::Vector3& up = billboard ? billboard->m_vUp : group.m_vCommonUp;
        const Math::Vector3& direction = billboard ? billboard->m_vDirection : group.m_vCommonDirection;
        x = up.crossProduct(direction);
        y = direction.crossProduct(x);
        break;
    }
    default:
        x = group.getCameraRight();
        y = group.getCameraUp();
        break;
    }
    x.normalise();
    y.normalise();
}

inline void BillboardGroupRenderable::offsetsFor(const Math::Vector3& x, const Math::Vector3& y, float width, float height,
                                          Offsets& out) const
{
    const float* const factors = m_pGroup->getOriginFactors();
    const Math::Vector3 left = x * (factors[0] * width);
    const Math::Vector3 top = y * (factors[1] * height);
    const Math::Vector3 right = x * (factors[2] * width);
    const Math::Vector3 bottom = y * (factors[3] * height);
    out.leftTop = left + top;
    out.rightTop = right + top;
    out.leftBottom = left + bottom;
    out.rightBottom = right + bottom;
}

inline void BillboardGroupRenderable::turnedOffsetsFor(const Math::Vector3& x, const Math::Vector3& y, float width,
                                                float height, float angle, const Math::Vector3& normal,
                                                Offsets& out) const
{
    if (angle > -1e-6f && angle < 1e-6f) {
        offsetsFor(x, y, width, height, out);
        return;
    }
    // A turn is linear: the two axes are turned and the four corners built
    // from them, instead of turning each corner.
    Math::Quaternion turn;
    turn.fromAngleAxis(angle, normal);
    offsetsFor(turn * x, turn * y, width, height, out);
}

void BillboardGroupRenderable::prepareAxes()
{
    const u32 type = m_pGroup->m_nBillboardType;
    m_bCommonAxes = type == BillboardGroup::BBT_COMMON || type == BillboardGroup::BBT_PERPENDICULAR_COMMON;
    if (!m_bCommonAxes)
        return;
    axesFor(nullptr, Math::Vector3(0.0f, 0.0f, 0.0f), m_vCommonX, m_vCommonY);
    m_vCommonNormal = m_vCommonY.crossProduct(m_vCommonX);
    m_vCommonNormal.normalise();
    turnedOffsetsFor(m_vCommonX, m_vCommonY, m_pGroup->m_fDefaultWidth, m_pGroup->m_fDefaultHeight,
                     m_pGroup->m_fDefaultRotation, m_vCommonNormal, m_CommonRotated);
}

void BillboardGroupRenderable::beginUpdate()
{
    prepareAxes();
    if (m_bRebuild) {
        releaseBuffers();
        makeBuffers(m_pGroup->getPoolSize());
        m_bRebuild = false;
    }
    const u32 count = m_pGroup->getActiveCount();
    m_RenderData.m_nVertexCount = 0;
    m_RenderData.m_nIndexCount = 0;
    if (count == 0 || !m_pStream)
        return;
    Rd::VertexBuffer* const buffer = m_pStream->getVertexBuffer(0);
    void* data = nullptr;
    if (!buffer || buffer->Lock(0, count * BILLBOARD_BYTES, &data, Rd::LOCK_DISCARD) != RESULT_OK || !data)
        return;
    m_pCursor = static_cast<u8*>(data);
    m_RenderData.m_nVertexCount = 4 * count;
    m_RenderData.m_nIndexCount = 6 * count;
}

void BillboardGroupRenderable::writeBillboard(const Billboard& billboard)
{
    if (!m_pCursor)
        return;
    writeBillboardTo(billboard, m_pCursor);
    m_pCursor += BILLBOARD_BYTES;
}

u8* BillboardGroupRenderable::takeCursor(u32 n)
{
    u8* const cursor = m_pCursor;
    if (cursor)
        m_pCursor += size_t(n) * BILLBOARD_BYTES;
    return cursor;
}

void BillboardGroupRenderable::endUpdate()
{
    if (!m_pCursor)
        return;
    m_pCursor = nullptr;
    if (Rd::VertexBuffer* const buffer = m_pStream ? m_pStream->getVertexBuffer(0) : nullptr)
        buffer->Unlock();
}

inline void BillboardGroupRenderable::quadOffsets(const Billboard& record, const Math::Vector3& position,
                                                  bool ownSize, float width, float height, bool ownRotation,
                                                  float rotation, Offsets& out) const
{
    if (!m_bCommonAxes) {
        Math::Vector3 x, y;
        axesFor(&record, position, x, y);
        Math::Vector3 normal = y.crossProduct(x);
        normal.normalise();
        turnedOffsetsFor(x, y, width, height, rotation, normal, out);
    } else if (ownSize || ownRotation) {
        turnedOffsetsFor(m_vCommonX, m_vCommonY, width, height, rotation, m_vCommonNormal, out);
    } else {
        out = m_CommonRotated;
    }
}

void BillboardGroupRenderable::writeBillboardTo(const Billboard& b, u8* out)
{
    const BillboardGroup& group = *m_pGroup;
    const float rotation = b.m_bOwnRotation ? b.m_fRotation : group.m_fDefaultRotation;
    const float width = b.m_bOwnSize ? b.m_fWidth : group.m_fDefaultWidth;
    const float height = b.m_bOwnSize ? b.m_fHeight : group.m_fDefaultHeight;
    Offsets offsets;
    quadOffsets(b, b.m_vPosition, b.m_bOwnSize, width, height, b.m_bOwnRotation, rotation, offsets);
    const u32 colours[Billboard::CORNER_COUNT] = {
        b.getPackedColor(Billboard::LEFT_TOP), b.getPackedColor(Billboard::RIGHT_TOP),
        b.getPackedColor(Billboard::LEFT_BOTTOM), b.getPackedColor(Billboard::RIGHT_BOTTOM)};
    WriteBillboardQuad(out, b.m_vPosition, offsets, group.getTile(b.getTileIndex()), b.m_fPhase, colours);
}

void BillboardGroupRenderable::writeParticlesTo(const Particle* const* particles, const Billboard* const* records,
                                                const u32* order, u32 count, u8* out)
{
    const BillboardGroup& group = *m_pGroup;
    const Rd::RenderDevice* const device = GetRenderDevice();
    for (u32 k = 0; k < count; ++k, out += BILLBOARD_BYTES) {
        if (!order)
            Particle::prefetchAhead(particles + k, particles + count);
        const u32 i = order ? order[k] : k;
        const Particle& p = *particles[i];
        const float rotation = p.m_bOwnRotation ? p.m_fRotation : group.m_fDefaultRotation;
        const float width = p.m_bOwnSize ? p.m_fWidth : group.m_fDefaultWidth;
        const float height = p.m_bOwnSize ? p.m_fHeight : group.m_fDefaultHeight;
        Offsets offsets;
        quadOffsets(*records[i], p.m_vPosition, p.m_bOwnSize, width, height, p.m_bOwnRotation, rotation, offsets);
        const u32 colour = device ? device->ColourToPacked(p.m_Colour) : p.m_Colour.toPacked();
        const u32 colours[Billboard::CORNER_COUNT] = {colour, colour, colour, colour};
        WriteBillboardQuad(out, p.m_vPosition, offsets, group.getTile(p.m_nTileIndex), p.m_fTexAniPos, colours);
    }
}

} // namespace Core
