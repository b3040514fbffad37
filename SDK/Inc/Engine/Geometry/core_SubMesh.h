#pragma once
// One subset of a model's mesh as the 3D pipeline draws it: a range of the
// mesh's indices with one material, in the translucent queue when the
// material is translucent.
#include "Engine/Render/core_Renderable.h"

namespace Core {

struct SubMeshDesc
{
    bool m_bIndexed = true;
    u32 m_nVertexCount = 0;
    u32 m_nFirstIndex = 0;
    u32 m_nIndexSize = 2;           // bytes: 2 or 4
    u32 m_nIndexCount = 0;
    u32 m_nPrimitiveType = 3;       // triangle list
    bool m_bTranslucent = false;
    u32 m_nMaterialIndex = 0;
    const Math::Matrix4* m_pWorldMatrix = nullptr; // the mesh's, not owned
};

class SubMesh : public Renderable
{
public:
    // The buffers and the material (not owned) of the datum come from the mesh.
    void Init(const SubMeshDesc& desc, Rd::VertexStream* stream, Rd::IndexBuffer* indices, Material* material);
    // The GPU-skinning palette (not owned); null and 0 for none.
    void SetBones(const Math::Matrix4* palette, u32 count);

    u32 getMaterialIndex() const { return m_nMaterialIndex; }
    const RenderData& renderData() const { return m_RenderData; }

private:
    u32 m_nMaterialIndex = 0;
};

} // namespace Core
