#include "Engine/Geometry/core_Geometry.h"

#include <cstring>

#include "GeometryReader.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

Geometry::Geometry(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Base::Resource(name, desc, sharingMode)
{
}

Geometry::~Geometry()
{
    unload();
}

u32 Geometry::Load(Vfs::DataStream* stream, u64)
{
    return stream ? load(*stream) : finishLoad(false);
}

void Geometry::Unload()
{
    unload();
}

u32 Geometry::load(Vfs::DataStream& stream)
{
    unload();
    if (readGeometry(stream) != RESULT_OK)
        return finishLoad(false);
    for (u32 f = 0; f < m_nFrames; ++f)
        for (const u32 m : m_pFrames[f].m_MeshIndices)
            m_pMeshes[m].m_nOwnerFrame = f;
    return finishLoad(true);
}

u32 Geometry::readGeometry(Vfs::DataStream& stream)
{
    const char* const fileName = stream.GetName().c_str();
    const bool bHeader = stream.GetRemaining() >= 8;
    const u32 nMagic = bHeader ? stream.ReadUInt() : 0;
    if (nMagic != FILE_MAGIC) {
        Utils::LogError("Geometry File [%s] Is Not Valid.", fileName);
        return RESULT_FAIL;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion < VERSION_FIRST || nVersion > VERSION_INFLUENCES) {
        Utils::LogError("Geometry File [%s] Has Wrong Version Number.", fileName);
        return RESULT_FAIL;
    }
    GeometryReader reader(stream, nVersion, *this);
    if (!reader.Read()) {
        unload();
        Utils::LogError("Geometry File [%s] Is Not Valid.", fileName);
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

u32 Geometry::finishLoad(bool bLoaded)
{
    SetLoadDone(true);
    SetLoadState(bLoaded ? Base::RESOURCE_LOADED : Base::RESOURCE_LOAD_FAILED);
    return bLoaded ? RESULT_OK : RESULT_FAIL;
}

u32 Geometry::unload()
{
    // Buffer records release their vertex streams and index buffers as they go.
    m_pBuffers.reset();
    m_nBuffers = 0;
    m_pSubsets.reset();
    m_nSubsets = 0;
    m_pMeshes.reset();
    m_nMeshes = 0;
    m_pFrames.reset();
    m_nFrames = 0;
    m_BoneTable.clear();
    m_BoneTable.shrink_to_fit();
    SetLoadDone(false);
    SetLoadState(Base::RESOURCE_NOT_LOADED);
    return RESULT_OK;
}

Geometry::Frame& Geometry::GetFrame(u32 idx)
{
    ENGINE_ASSERT(idx < m_nFrames);
    return m_pFrames[idx];
}

Geometry::MeshData& Geometry::GetMesh(u32 idx)
{
    ENGINE_ASSERT(idx < m_nMeshes);
    return m_pMeshes[idx];
}

Geometry::Subset& Geometry::GetSubset(u32 idx)
{
    ENGINE_ASSERT(idx < m_nSubsets);
    return m_pSubsets[idx];
}

Geometry::BufferData& Geometry::GetBufferData(u32 idx)
{
    ENGINE_ASSERT(idx < m_nBuffers);
    return m_pBuffers[idx];
}

u32 Geometry::FindRootFrame() const
{
    for (u32 f = 0; f < m_nFrames; ++f)
        if (m_pFrames[f].m_nParent == NONE)
            return f;
    return NONE;
}

std::vector<Math::Matrix4> Geometry::ComputeBindPose() const
{
    std::vector<Math::Matrix4> world(m_nFrames, Math::Matrix4::IDENTITY);
    if (m_nFrames == 0)
        return world;
    // Walked with a stack of its own: sibling chains can be as long as the file.
    struct Step
    {
        u32 m_nFrame;
        Math::Matrix4 m_Parent;
    };
    std::vector<Step> pending;
    pending.push_back({0, Math::Matrix4::IDENTITY});
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const Frame& frame = m_pFrames[step.m_nFrame];
        world[step.m_nFrame] = step.m_Parent * frame.m_LocalTM;
        if (frame.m_nNextSibling != NONE)
            pending.push_back({frame.m_nNextSibling, step.m_Parent});
        if (frame.m_nFirstChild != NONE)
            pending.push_back({frame.m_nFirstChild, world[step.m_nFrame]});
    }
    return world;
}

bool Geometry::BuildBoneOffsets(u32 meshIndex)
{
    if (meshIndex >= m_nMeshes)
        return false;
    MeshData& mesh = m_pMeshes[meshIndex];
    // A mesh no frame owns has no place in the bind pose to skin from.
    if (mesh.m_nBones == 0 || mesh.m_nOwnerFrame == NONE)
        return false;
    if (!mesh.m_BoneOffsets.empty())
        return true;
    std::vector<Math::Matrix4> offsets = ComputeBindPose();
    const Math::Matrix4 ownerWorld = offsets[mesh.m_nOwnerFrame];
    for (Math::Matrix4& entry : offsets)
        entry = entry.inverse() * ownerWorld;
    mesh.m_BoneOffsets.swap(offsets);
    return true;
}

u32 Geometry::BufferData::GetIndex(u32 i) const
{
    if (m_b16BitIndices) {
        u16 index = 0;
        std::memcpy(&index, &m_IndexData[size_t(i) * 2], sizeof(index));
        return index;
    }
    u32 index = 0;
    std::memcpy(&index, &m_IndexData[size_t(i) * 4], sizeof(index));
    return index;
}

} // namespace Core
