#pragma once
// One mesh of a model: the buffers it draws from (the geometry's shared ones,
// or a vertex stream of its own when skinned on the CPU), one material and one
// sub-mesh per subset, and the bone palette of a skinned mesh, recomputed
// from the model's nodes on each update.
#include <vector>

#include "Engine/Geometry/core_CpuSkinning.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Matrix4.h"

namespace Core {

class Material;
class Node;
class SubMesh;
struct SubMeshDesc;

class Mesh
{
public:
    // The stream is owned (one reference) when bOwnsStream, else borrowed from the geometry.
    Mesh(Rd::VertexStream* stream, Rd::IndexBuffer* indices, bool bOwnsStream);
    // Releases the materials and an owned stream; deletes the sub-meshes.
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Appends; null is ignored. Takes over the caller's reference.
    void AddMaterial(Material* material);
    // Asserts the index; null past the end.
    Material* GetMaterial(u32 index) const;
    u32 GetMaterialCount() const { return u32(m_Materials.size()); }
    // The sub-mesh of the description over the mesh's buffers and material
    // (the error one when the index is past the list).
    SubMesh* AddSubMesh(const SubMeshDesc& desc);
    const std::vector<SubMesh*>& GetSubMeshes() const { return m_SubMeshes; }

    // Remembers the skin sources, sizes the palette (its bones, cut to what the
    // GPU holds in mode 1) and fills it; GPU mode hands it to every sub-mesh.
    void SetupSkinning(u32 mode, const Geometry::MeshData& mesh, const Geometry::BufferData& buffer,
                       const std::vector<Node*>* nodes);
    // Palette from the model nodes, then (CPU mode) the skinned vertices.
    void UpdateSkinning();
    // A skinned mesh takes the owner's matrix; a rigid one W x its frame node's.
    void UpdateWorldTM(const Math::Matrix4& ownerWorld);

    u32 GetSkinningMode() const { return m_nSkinningMode; }
    const std::vector<Math::Matrix4>& GetPalette() const { return m_Palette; }
    const Math::Matrix4& GetWorldTM() const { return m_WorldTM; }
    const Math::AABB& GetBoundingBox() const { return m_Box; }
    void SetBoundingBox(const Math::AABB& box) { m_Box = box; }
    const Utils::String& GetName() const { return m_Name; }
    void SetName(const Utils::String& name) { m_Name = name; }
    Node* GetFrameNode() const { return m_pFrameNode; }
    void SetFrameNode(Node* node) { m_pFrameNode = node; }
    Rd::VertexStream* GetVertexStream() const { return m_pStream; }

private:
    void UpdatePalette();

    Rd::VertexStream* m_pStream;
    Rd::IndexBuffer* m_pIndexBuffer;
    bool m_bOwnsStream;
    std::vector<Material*> m_Materials; // one reference each
    std::vector<SubMesh*> m_SubMeshes;  // owned
    u32 m_nSkinningMode = SKINNING_NONE;
    const Geometry::MeshData* m_pSkinMesh = nullptr;
    SkinSource m_SkinSource;
    const std::vector<Node*>* m_pNodes = nullptr; // the model's, by frame index
    std::vector<Math::Matrix4> m_Palette;
    Utils::String m_Name;
    Math::AABB m_Box;
    Node* m_pFrameNode = nullptr;
    Math::Matrix4 m_WorldTM = Math::Matrix4::IDENTITY;
};

} // namespace Core
