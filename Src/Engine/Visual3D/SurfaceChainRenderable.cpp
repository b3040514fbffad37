#include "Engine/Visual3D/core_SurfaceChainRenderable.h"

#include "Engine/Render/core_Material.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_RenderDevice.h"

namespace Core {

SurfaceChainRenderable::SurfaceChainRenderable(SurfaceChain* chain) : m_pChain(chain)
{
    m_nQueueIndex = QUEUE_TRANSLUCENT;
    m_pMaterial = Material::Create();
    m_pMaterial->SetTwoSided(true);
    m_pMaterial->SetEffect(Utils::String("ribbon"), 0);
    m_RenderData.m_nFlags = RenderData::FLAG_INDEXED;
    m_RenderData.m_nIndexSize = 2;
    m_RenderData.m_nPrimitiveType = Rd::PT_TRIANGLES;
    m_RenderData.m_pMaterial = m_pMaterial;
    m_RenderData.m_pWorldMatrix = nullptr; // positions are world positions
}

SurfaceChainRenderable::~SurfaceChainRenderable()
{
    setVertexStream(nullptr, 0);
    setIndexBuffer(nullptr, 2);
    Utils::SafeRelease(m_pMaterial);
}

void SurfaceChainRenderable::setVertexStream(Rd::VertexStream* stream, u16 stride)
{
    Utils::SafeRelease(m_pStream);
    m_pStream = stream;
    m_nVertexStride = stride;
    m_RenderData.m_pVertexStream = stream;
}

void SurfaceChainRenderable::setIndexBuffer(Rd::IndexBuffer* indices, u32 indexSize)
{
    Utils::SafeRelease(m_pIndexBuffer);
    m_pIndexBuffer = indices;
    m_RenderData.m_pIndexBuffer = indices;
    m_RenderData.m_nIndexSize = indexSize;
}

} // namespace Core
