#include "Engine/Geometry/core_SubMesh.h"

#include "Engine/Geometry/core_CpuSkinning.h"

namespace Core {

void SubMesh::Init(const SubMeshDesc& desc, Rd::VertexStream* stream, Rd::IndexBuffer* indices, Material* material)
{
    m_nQueueIndex = desc.m_bTranslucent ? QUEUE_TRANSLUCENT : QUEUE_OPAQUE;
    m_nMaterialIndex = desc.m_nMaterialIndex;
    RenderData& data = m_RenderData;
    data.m_nFlags = desc.m_bIndexed ? u32(RenderData::FLAG_INDEXED) : 0u;
    data.m_pVertexStream = stream;
    data.m_nVertexCount = desc.m_nVertexCount;
    data.m_pIndexBuffer = indices;
    data.m_nIndexSize = desc.m_nIndexSize == 4 ? 4 : 2;
    // 64-bit product: the reader bounds indices by the buffer, not the byte offset.
    const u64 offset = u64(desc.m_nFirstIndex) * data.m_nIndexSize;
    data.m_nIndexOffset = offset > 0xFFFFFFFFull ? 0 : u32(offset);
    data.m_nIndexCount = offset > 0xFFFFFFFFull ? 0 : desc.m_nIndexCount;
    data.m_nPrimitiveType = desc.m_nPrimitiveType;
    data.m_pMaterial = material;
    data.m_pWorldMatrix = desc.m_pWorldMatrix;
    data.m_pPositionNode = nullptr;
    data.m_pBoneMatrices = nullptr;
    data.m_nBoneCount = 0;
}

void SubMesh::SetBones(const Math::Matrix4* palette, u32 count)
{
    // The shaders hold MAX_GPU_BONES bones: a longer palette would overrun them.
    if (!palette)
        count = 0;
    m_RenderData.m_pBoneMatrices = count ? palette : nullptr;
    m_RenderData.m_nBoneCount = count > MAX_GPU_BONES ? MAX_GPU_BONES : count;
}

} // namespace Core
