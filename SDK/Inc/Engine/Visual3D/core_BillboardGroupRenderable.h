#pragma once
// How a billboard group reaches the 3D pipeline: its own material ("basewhite",
// two-sided), one dynamic vertex buffer refilled with discard at every draw
// request and a static index buffer of quads written once per pool size.
// Vertices (format 0x43, 28 bytes): position, (u, v, phase) in the normal
// slot, packed colour; four per billboard: right-top, right-bottom,
// left-bottom, left-top.
#include "Engine/Render/core_Renderable.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Billboard;
class BillboardGroup;
class Particle;

class BillboardGroupRenderable : public Renderable
{
public:
    static constexpr u32 VERTEX_BYTES = 28;
    static constexpr u32 BILLBOARD_BYTES = 4 * VERTEX_BYTES;

    explicit BillboardGroupRenderable(BillboardGroup* group);
    ~BillboardGroupRenderable() override;

    // The group's geometry for this draw; null when the buffers cannot be had.
    RenderData* getRenderData() override;

    Material* getMaterial() const { return m_pMaterial; }
    void setQueueIndex(u32 queue) { m_nQueueIndex = queue; }
    // The buffers are made again for the pool size at the next update.
    void setRebuild() { m_bRebuild = true; }
    bool needsRebuild() const { return m_bRebuild; }
    void setWorldMatrix(const Math::Matrix4& world) { m_World = world; }
    const Math::Matrix4& getWorldMatrix() const { return m_World; }
    float m_fDistortionStrength = 0.005f;

    // Shared axes for the common types; buffers for the pool; locks the vertices
    // of the active billboards.
    void beginUpdate();
    // Writes at the lock cursor and moves it on; nothing outside an update.
    void writeBillboard(const Billboard& billboard);
    // The lock cursor, moved on past n billboards; null outside an update.
    u8* takeCursor(u32 n);
    void endUpdate();

    // Shared axes (no buffers, no lock), then each billboard written to out.
    void prepareAxes();
    void writeBillboardTo(const Billboard& billboard, u8* out);
    // Fed records in one pass: the k-th quad draws particles[i] with the axes
    // of records[i], i = order ? order[k] : k.
    void writeParticlesTo(const Particle* const* particles, const Billboard* const* records, const u32* order,
                          u32 count, u8* out);

private:
    struct Offsets
    {
        Math::Vector3 leftTop, rightTop, leftBottom, rightBottom;
    };

    void releaseBuffers();
    void makeBuffers(u32 poolSize);
    // A billboard's axes; with none, the group's common ones. The position is
    // the billboard's, or the particle's drawn with its record.
    void axesFor(const Billboard* billboard, const Math::Vector3& position, Math::Vector3& x,
                 Math::Vector3& y) const;
    void offsetsFor(const Math::Vector3& x, const Math::Vector3& y, float width, float height, Offsets& out) const;
    // The offsets on the axes turned by angle about the normal.
    void turnedOffsetsFor(const Math::Vector3& x, const Math::Vector3& y, float width, float height, float angle,
                          const Math::Vector3& normal, Offsets& out) const;
    // The corner offsets of a quad of its own size and rotation, or the
    // shared ones; record gives the "self" types' axes.
    void quadOffsets(const Billboard& record, const Math::Vector3& position, bool ownSize, float width,
                     float height, bool ownRotation, float rotation, Offsets& out) const;

    BillboardGroup* m_pGroup; // not owned
    Material* m_pMaterial = nullptr;          // one reference
    Rd::VertexStream* m_pStream = nullptr;    // one reference
    Rd::IndexBuffer* m_pIndexBuffer = nullptr; // one reference
    Math::Matrix4 m_World;
    bool m_bRebuild = true;
    u8* m_pCursor = nullptr; // into the locked vertex buffer during an update
    bool m_bCommonAxes = false;
    Math::Vector3 m_vCommonX, m_vCommonY, m_vCommonNormal;
    Offsets m_CommonRotated;
};

} // namespace Core
