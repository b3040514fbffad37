#include "Engine/Geometry/core_Mesh.h"

#include "Engine/Geometry/core_SubMesh.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Scene/core_Node.h"
#include "RenderDevice/rd_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

Mesh::Mesh(Rd::VertexStream* stream, Rd::IndexBuffer* indices, bool bOwnsStream)
    : m_pStream(stream), m_pIndexBuffer(indices), m_bOwnsStream(bOwnsStream)
{
}

Mesh::~Mesh()
{
    for (SubMesh* subMesh : m_SubMeshes)
        delete subMesh;
    for (Material* material : m_Materials)
        material->Release();
    if (m_bOwnsStream)
        Utils::SafeRelease(m_pStream);
}

void Mesh::AddMaterial(Material* material)
{
    if (material)
        m_Materials.push_back(material);
}

Material* Mesh::GetMaterial(u32 index) const
{
    return ENGINE_ASSERT(index < m_Materials.size()) ? m_Materials[index] : nullptr;
}

SubMesh* Mesh::AddSubMesh(const SubMeshDesc& desc)
{
    SubMesh* subMesh = new SubMesh();
    subMesh->Init(desc, m_pStream, m_pIndexBuffer,
                  desc.m_nMaterialIndex < m_Materials.size() ? m_Materials[desc.m_nMaterialIndex] : nullptr);
    if (m_nSkinningMode == SKINNING_GPU)
        subMesh->SetBones(m_Palette.data(), u32(m_Palette.size()));
    m_SubMeshes.push_back(subMesh);
    return subMesh;
}

void Mesh::SetupSkinning(u32 mode, const Geometry::MeshData& mesh, const Geometry::BufferData& buffer,
                         const std::vector<Node*>* nodes)
{
    m_nSkinningMode = mode;
    m_pSkinMesh = &mesh;
    m_pNodes = nodes;
    m_SkinSource.m_pPositionsNormals = buffer.m_PositionsNormals.data();
    m_SkinSource.m_pBlendData = buffer.m_BlendData.data();
    m_SkinSource.m_nVertices = buffer.m_BlendData.empty() ? 0 : buffer.m_nVertices;
    m_SkinSource.m_nInfluences = buffer.m_nInfluences;
    u32 bones = mesh.m_nBones;
    if (mode == SKINNING_GPU && bones > MAX_GPU_BONES) {
        Utils::LogError("Mesh [%s] has %u bones; the GPU palette holds %u.", mesh.m_Name.c_str(), bones,
                        MAX_GPU_BONES);
        bones = MAX_GPU_BONES;
    }
    m_Palette.assign(bones, Math::Matrix4::IDENTITY);
    UpdatePalette();
    const bool bGpu = mode == SKINNING_GPU;
    for (SubMesh* subMesh : m_SubMeshes)
        subMesh->SetBones(bGpu ? m_Palette.data() : nullptr, bGpu ? u32(m_Palette.size()) : 0);
}

void Mesh::UpdatePalette()
{
    if (!m_pSkinMesh || !m_pNodes)
        return;
    const Geometry::MeshData& mesh = *m_pSkinMesh;
    for (size_t i = 0; i < m_Palette.size(); ++i) {
        const u32 frame = mesh.m_pBoneFrames[i];
        Node* node = frame < m_pNodes->size() ? (*m_pNodes)[frame] : nullptr;
        // A bone whose frame the node walk never reached stays in the bind pose.
        if (!node || frame >= mesh.m_BoneOffsets.size())
            continue;
        m_Palette[i] = node->getWorldMatrix() * mesh.m_BoneOffsets[frame];
    }
}

void Mesh::UpdateSkinning()
{
    if (m_nSkinningMode == SKINNING_NONE)
        return;
    UpdatePalette();
    if (m_nSkinningMode == SKINNING_CPU && m_bOwnsStream && m_SkinSource.m_nVertices)
        SkinVertexStream(m_SkinSource, m_Palette.data(), u32(m_Palette.size()), m_pStream);
}

void Mesh::UpdateWorldTM(const Math::Matrix4& ownerWorld)
{
    if (m_nSkinningMode != SKINNING_NONE || !m_pFrameNode)
        m_WorldTM = ownerWorld;
    else
        m_WorldTM = ownerWorld * m_pFrameNode->getWorldMatrix();
}

} // namespace Core
