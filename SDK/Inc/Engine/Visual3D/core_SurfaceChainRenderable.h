#pragma once
// How a surface chain reaches the 3D pipeline: its own material ("ribbon",
// two-sided), the chain's vertex stream and index buffer, world positions
// drawn with the identity world matrix from the translucent queue. The chain
// refreshes the buffers before it is drawn.
#include "Engine/Render/core_Renderable.h"

namespace Core {

class SurfaceChain;

class SurfaceChainRenderable : public Renderable
{
public:
    explicit SurfaceChainRenderable(SurfaceChain* chain);
    ~SurfaceChainRenderable() override;

    SurfaceChain* getChain() const { return m_pChain; }
    Material* getMaterial() const { return m_pMaterial; }
    RenderData& renderData() { return m_RenderData; }

    Rd::VertexStream* getVertexStream() const { return m_pStream; }
    Rd::IndexBuffer* getIndexBuffer() const { return m_pIndexBuffer; }
    // Takes over the caller's references; null releases.
    void setVertexStream(Rd::VertexStream* stream, u16 stride);
    void setIndexBuffer(Rd::IndexBuffer* indices, u32 indexSize);
    u16 getVertexStride() const { return m_nVertexStride; }

    static constexpr u32 VERTICES_ACROSS = 2; // per element

private:
    SurfaceChain* m_pChain;                    // not owned
    Material* m_pMaterial = nullptr;           // one reference
    Rd::VertexStream* m_pStream = nullptr;     // one reference
    Rd::IndexBuffer* m_pIndexBuffer = nullptr; // one reference
    u16 m_nVertexStride = 0;
};

} // namespace Core
