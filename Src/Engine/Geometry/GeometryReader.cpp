#include "GeometryReader.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Engine/RenderResources/core_VertexFormat.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// The least each record takes in the file: lets a count be refused before
// anything is allocated for it.
const u64 MIN_FRAME_BYTES = 4 + 4 + 4 + 12 + 64 + 12 + 16 + 12 + 4;
const u64 MIN_MESH_BYTES = 4 + 24 + 4 + 4 + 4 + 4;
const u64 SUBSET_BYTES = 12;
const u64 MIN_BUFFER_BYTES = 4 + 4 + 4 + 4;
const u64 BLEND_BYTES_BEFORE_INFLUENCES = 20; // 4 slot bytes, 4 weights
const u64 TANGENT_BYTES = 12;
const u64 COLOUR_BYTES = 4;
const u64 MAX_ARRAY_BYTES = 0xFFFFFFFFu; // a GPU buffer's size is a u32

const u32 TEXCOORD_BITS = VF_TEXCOORD0 | VF_TEXCOORD1 | VF_TEXCOORD2 | VF_TEXCOORD3;

u32 CountTexCoordSets(u32 format)
{
    u32 n = 0;
    for (u32 bits = format & TEXCOORD_BITS; bits; bits &= bits - 1)
        ++n;
    return n;
}

// The arrays in memory always hold three-float positions, normals, a colour and
// a tangent; the word says so, so that the layouts made from it match the arrays.
u32 MemoryFormat(u32 fileFormat, bool bBlendData)
{
    u32 format = fileFormat | VF_POSITION | VF_NORMAL | VF_COLOUR0 | VF_TANGENT;
    format &= ~u32(VF_POSITION2 | VF_POSITION4);
    if (!bBlendData)
        format &= ~u32(VF_SKINNING);
    return format;
}

u32 RoundUpToFour(u32 n)
{
    return (n + 3u) & ~3u; // callers keep n at most MAX_INFLUENCES
}

bool AllFinite(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

float ReadWeight(const u8* vertex, u32 nInfluences, u32 j)
{
    float weight = 0.0f;
    std::memcpy(&weight, vertex + nInfluences + 4 * j, sizeof(weight));
    return weight;
}

} // namespace

GeometryReader::GeometryReader(Vfs::DataStream& stream, u32 version, Geometry& geometry)
    : m_Stream(stream), m_nVersion(version), m_Geometry(geometry)
{
}

bool GeometryReader::Fail(const char* fmt, ...)
{
    char text[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
    Utils::LogError("Geometry File [%s]: %s", m_Stream.GetName().c_str(), text);
    return false;
}

bool GeometryReader::Holds(u64 count, u64 itemBytes) const
{
    // count < 2^32 and itemBytes < 2^32: the product cannot wrap.
    return count * itemBytes <= m_Stream.GetRemaining();
}

bool GeometryReader::ReadCheckedString(Utils::String& out)
{
    if (!Holds(1, 4))
        return false;
    i32 length = 0;
    std::memcpy(&length, m_Stream.GetData() + m_Stream.GetPosition(), sizeof(length));
    if (length < 0 || !Holds(1, 4 + u64(length)))
        return false;
    out = m_Stream.ReadString();
    return true;
}

bool GeometryReader::ReadCheckedIndexList(std::vector<u32>& out)
{
    if (!Holds(1, 4))
        return false;
    const u32 count = m_Stream.ReadUInt();
    if (!Holds(count, 4))
        return false;
    out.resize(count);
    if (count)
        m_Stream.Read(out.data(), count * 4);
    return true;
}

bool GeometryReader::Read()
{
    if (!ReadCounts())
        return false;
    for (u32 i = 0; i < m_Geometry.m_nFrames; ++i)
        if (!ReadFrame(m_Geometry.m_pFrames[i]))
            return Fail("frame [%u] runs past the end of the file.", i);
    for (u32 i = 0; i < m_Geometry.m_nMeshes; ++i)
        if (!ReadMesh(m_Geometry.m_pMeshes[i]))
            return Fail("mesh [%u] runs past the end of the file.", i);
    if (!ReadSubsets())
        return Fail("the subsets run past the end of the file.");
    for (u32 i = 0; i < m_Geometry.m_nBuffers; ++i)
        if (!ReadBuffer(m_Geometry.m_pBuffers[i]))
            return Fail("buffer [%u] is damaged or runs past the end of the file.", i);
    if (!ReadBoneTable(m_nBoneReferences))
        return Fail("the bone table runs past the end of the file.");
    return CheckFrames() && CheckFrameTree() && CheckMeshes() && CheckBuffers();
}

bool GeometryReader::ReadCounts()
{
    if (!Holds(7, 4))
        return Fail("the counts run past the end of the file.");
    const u32 nFrames = m_Stream.ReadUInt();
    m_Stream.ReadUInt();
    const u32 nMeshes = m_Stream.ReadUInt();
    const u32 nSubsets = m_Stream.ReadUInt();
    const u32 nBuffers = m_Stream.ReadUInt();
    m_nBoneReferences = m_Stream.ReadUInt();
    m_Stream.ReadUInt();

    const u64 meshBytes = MIN_MESH_BYTES + (m_nVersion == Geometry::VERSION_MESH_BLOCK ? Geometry::MESH_BLOCK_BYTES : 0);
    const u64 bufferBytes = MIN_BUFFER_BYTES + (m_nVersion >= Geometry::VERSION_INFLUENCES ? 4 : 0);
    const u64 least = u64(nFrames) * MIN_FRAME_BYTES + u64(nMeshes) * meshBytes + u64(nSubsets) * SUBSET_BYTES +
                      u64(nBuffers) * bufferBytes + u64(m_nBoneReferences) * 4;
    if (least > m_Stream.GetRemaining())
        return Fail("[%u] frames, [%u] meshes, [%u] subsets, [%u] buffers and [%u] bones do not fit in the file.",
                    nFrames, nMeshes, nSubsets, nBuffers, m_nBoneReferences);

    m_Geometry.m_nFrames = nFrames;
    m_Geometry.m_pFrames.reset(new Geometry::Frame[nFrames]);
    m_Geometry.m_nMeshes = nMeshes;
    m_Geometry.m_pMeshes.reset(new Geometry::MeshData[nMeshes]);
    m_Geometry.m_nSubsets = nSubsets;
    m_Geometry.m_pSubsets.reset(new Geometry::Subset[nSubsets]);
    m_Geometry.m_nBuffers = nBuffers;
    m_Geometry.m_pBuffers.reset(new Geometry::BufferData[nBuffers]);
    return true;
}

bool GeometryReader::ReadFrame(Geometry::Frame& frame)
{
    if (!ReadCheckedString(frame.m_Name) || !Holds(1, 4))
        return false;
    frame.m_bNewNode = m_Stream.ReadUInt() == 1;
    if (!ReadCheckedIndexList(frame.m_MeshIndices) || !Holds(1, 12 + 64 + 12 + 16 + 12 + 4))
        return false;
    frame.m_nParent = m_Stream.ReadUInt();
    frame.m_nFirstChild = m_Stream.ReadUInt();
    frame.m_nNextSibling = m_Stream.ReadUInt();
    m_Stream.Read(frame.m_LocalTM.ptr(), 64);
    float values[10];
    m_Stream.Read(values, sizeof(values));
    frame.m_vPosition = Math::Vector3(values[0], values[1], values[2]);
    frame.m_qOrientation = Math::Quaternion(values[3], values[4], values[5], values[6]);
    frame.m_vScale = Math::Vector3(values[7], values[8], values[9]);
    m_Stream.ReadUInt();
    return true;
}

bool GeometryReader::ReadMesh(Geometry::MeshData& mesh)
{
    if (!ReadCheckedString(mesh.m_Name))
        return false;
    if (m_nVersion == Geometry::VERSION_MESH_BLOCK) {
        if (!Holds(1, Geometry::MESH_BLOCK_BYTES))
            return false;
        m_Stream.Seek(Geometry::MESH_BLOCK_BYTES, 1);
    }
    if (!Holds(1, 24 + 4))
        return false;
    float box[6];
    m_Stream.Read(box, sizeof(box));
    mesh.m_vBoxMin = Math::Vector3(box[0], box[1], box[2]);
    mesh.m_vBoxMax = Math::Vector3(box[3], box[4], box[5]);
    mesh.m_nBones = m_Stream.ReadUInt();
    if (m_nVersion >= Geometry::VERSION_INFLUENCES) {
        if (!Holds(1, 4))
            return false;
        const u32 nInfluences = m_Stream.ReadUInt();
        if (nInfluences > Geometry::MAX_INFLUENCES)
            return false;
        mesh.m_nInfluences = RoundUpToFour(nInfluences);
    }
    if (!ReadCheckedIndexList(mesh.m_Subsets) || !Holds(1, 8))
        return false;
    mesh.m_nBuffer = m_Stream.ReadUInt();
    m_Stream.ReadUInt();
    // One material name per subset; models take theirs from the model file.
    Utils::String material;
    for (size_t i = 0; i < mesh.m_Subsets.size(); ++i)
        if (!ReadCheckedString(material))
            return false;
    return true;
}

bool GeometryReader::ReadSubsets()
{
    if (!Holds(m_Geometry.m_nSubsets, SUBSET_BYTES))
        return false;
    for (u32 i = 0; i < m_Geometry.m_nSubsets; ++i) {
        m_Geometry.m_pSubsets[i].m_nFirstIndex = m_Stream.ReadUInt();
        m_Geometry.m_pSubsets[i].m_nIndexCount = m_Stream.ReadUInt();
        m_Stream.ReadUInt();
    }
    return true;
}

bool GeometryReader::ReadBuffer(Geometry::BufferData& buffer)
{
    const bool bInfluences = m_nVersion >= Geometry::VERSION_INFLUENCES;
    if (!Holds(1, bInfluences ? 20 : 16))
        return false;
    const u32 fileFormat = m_Stream.ReadUInt();
    const u32 nVertices = m_Stream.ReadUInt();
    const u32 nFileInfluences = bInfluences ? m_Stream.ReadUInt() : 4;
    const u32 nIndices = m_Stream.ReadUInt();
    const u32 indexFormat = m_Stream.ReadUInt();
    if (indexFormat > 1 || nFileInfluences > Geometry::MAX_INFLUENCES)
        return false;

    const bool bColour = (fileFormat & VF_COLOUR0) != 0;
    const bool bBlend = (fileFormat & VF_SKINNING) != 0 && nFileInfluences > 0;
    const u32 nTexCoordSets = CountTexCoordSets(fileFormat);
    const u32 nInfluences = RoundUpToFour(nFileInfluences);
    const u64 V = nVertices;
    const u64 fileBlendStride = bInfluences ? 5 * u64(nFileInfluences) : BLEND_BYTES_BEFORE_INFLUENCES;
    const u64 indexBytes = indexFormat ? 2 : 4;
    const u64 fileBytes = V * Geometry::BufferData::POSITION_NORMAL_BYTES + V * nTexCoordSets * 8 +
                          V * (TANGENT_BYTES + (bColour ? COLOUR_BYTES : 0)) + (bBlend ? V * fileBlendStride : 0) +
                          u64(nIndices) * indexBytes;
    if (fileBytes > m_Stream.GetRemaining() || (bBlend && V * 5 * nInfluences > MAX_ARRAY_BYTES))
        return false;

    buffer.m_nFormat = MemoryFormat(fileFormat, bBlend);
    buffer.m_nVertices = nVertices;
    buffer.m_nInfluences = bBlend ? nInfluences : 4;
    buffer.m_nIndices = nIndices;
    buffer.m_b16BitIndices = indexFormat == 1;
    buffer.m_nTexCoordSets = nTexCoordSets;

    buffer.m_PositionsNormals.resize(size_t(V * 6));
    m_Stream.Read(buffer.m_PositionsNormals.data(), u32(V * 24));
    buffer.m_TexCoords.resize(size_t(V * nTexCoordSets * 2));
    m_Stream.Read(buffer.m_TexCoords.data(), u32(V * nTexCoordSets * 8));

    buffer.m_ColourTangents.resize(size_t(V * Geometry::BufferData::COLOUR_TANGENT_BYTES));
    if (bColour) {
        m_Stream.Read(buffer.m_ColourTangents.data(), u32(V * 16));
    } else {
        for (u64 v = 0; v < V; ++v) {
            u8* const vertex = &buffer.m_ColourTangents[size_t(v * 16)];
            std::memcpy(vertex, &Geometry::PACKED_WHITE, 4);
            m_Stream.Read(vertex + 4, 12);
        }
    }

    if (bBlend) {
        const u64 stride = 5 * u64(nInfluences);
        buffer.m_BlendData.resize(size_t(V * stride));
        if (fileBlendStride == stride) {
            m_Stream.Read(buffer.m_BlendData.data(), u32(V * stride));
        } else {
            // k not a multiple of 4: each vertex widened, the extra slots and weights 0.
            for (u64 v = 0; v < V; ++v) {
                u8* const vertex = &buffer.m_BlendData[size_t(v * stride)];
                m_Stream.Read(vertex, nFileInfluences);
                m_Stream.Read(vertex + nInfluences, 4 * nFileInfluences);
            }
        }
    }

    buffer.m_IndexData.resize(size_t(nIndices * indexBytes));
    m_Stream.Read(buffer.m_IndexData.data(), u32(nIndices * indexBytes));
    return true;
}

bool GeometryReader::ReadBoneTable(u32 nReferences)
{
    if (!Holds(nReferences, 4))
        return false;
    m_Geometry.m_BoneTable.resize(nReferences);
    if (nReferences)
        m_Stream.Read(m_Geometry.m_BoneTable.data(), nReferences * 4);
    return true;
}

bool GeometryReader::CheckFrames()
{
    const u32 nFrames = m_Geometry.m_nFrames;
    for (u32 f = 0; f < nFrames; ++f) {
        const Geometry::Frame& frame = m_Geometry.m_pFrames[f];
        for (const u32 m : frame.m_MeshIndices)
            if (m >= m_Geometry.m_nMeshes)
                return Fail("frame [%u] names mesh [%u] of [%u].", f, m, m_Geometry.m_nMeshes);
        for (const u32 link : {frame.m_nParent, frame.m_nFirstChild, frame.m_nNextSibling})
            if (link != Geometry::NONE && link >= nFrames)
                return Fail("frame [%u] links to frame [%u] of [%u].", f, link, nFrames);
        const float transform[] = {frame.m_vPosition.x,    frame.m_vPosition.y,    frame.m_vPosition.z,
                                   frame.m_qOrientation.w, frame.m_qOrientation.x, frame.m_qOrientation.y,
                                   frame.m_qOrientation.z, frame.m_vScale.x,       frame.m_vScale.y,
                                   frame.m_vScale.z};
        if (!AllFinite(frame.m_LocalTM.ptr(), 16) || !AllFinite(transform, 10))
            return Fail("frame [%u] holds a transform that is not a finite number.", f);
    }
    return true;
}

bool GeometryReader::CheckFrameTree()
{
    // Each frame may be reached once at most through child and sibling links,
    // and every frame from a frame no link reaches: then every walk ends.
    const u32 nFrames = m_Geometry.m_nFrames;
    std::vector<u8> reachedBy(nFrames, 0);
    for (u32 f = 0; f < nFrames; ++f) {
        const Geometry::Frame& frame = m_Geometry.m_pFrames[f];
        for (const u32 link : {frame.m_nFirstChild, frame.m_nNextSibling}) {
            if (link == Geometry::NONE)
                continue;
            if (reachedBy[link]++)
                return Fail("frame [%u] is linked from more than one frame.", link);
        }
    }
    u32 nVisited = 0;
    std::vector<u32> pending;
    for (u32 f = 0; f < nFrames; ++f) {
        if (reachedBy[f])
            continue;
        pending.push_back(f);
        while (!pending.empty()) {
            const Geometry::Frame& frame = m_Geometry.m_pFrames[pending.back()];
            pending.pop_back();
            ++nVisited;
            for (const u32 link : {frame.m_nFirstChild, frame.m_nNextSibling})
                if (link != Geometry::NONE)
                    pending.push_back(link);
        }
    }
    if (nVisited != nFrames)
        return Fail("the frame links run in a loop.");
    return true;
}

bool GeometryReader::CheckMeshes()
{
    u64 nNextBone = 0;
    const std::vector<u32>& boneTable = m_Geometry.m_BoneTable;
    for (const u32 frame : boneTable)
        if (frame >= m_Geometry.m_nFrames)
            return Fail("a bone names frame [%u] of [%u].", frame, m_Geometry.m_nFrames);

    for (u32 m = 0; m < m_Geometry.m_nMeshes; ++m) {
        Geometry::MeshData& mesh = m_Geometry.m_pMeshes[m];
        const float box[] = {mesh.m_vBoxMin.x, mesh.m_vBoxMin.y, mesh.m_vBoxMin.z,
                             mesh.m_vBoxMax.x, mesh.m_vBoxMax.y, mesh.m_vBoxMax.z};
        if (!AllFinite(box, 6) || box[0] > box[3] || box[1] > box[4] || box[2] > box[5])
            return Fail("mesh [%u] has a box whose minimum is above its maximum or not finite.", m);
        if (mesh.m_nBuffer >= m_Geometry.m_nBuffers)
            return Fail("mesh [%u] names buffer [%u] of [%u].", m, mesh.m_nBuffer, m_Geometry.m_nBuffers);
        const Geometry::BufferData& buffer = m_Geometry.m_pBuffers[mesh.m_nBuffer];
        for (const u32 s : mesh.m_Subsets) {
            if (s >= m_Geometry.m_nSubsets)
                return Fail("mesh [%u] names subset [%u] of [%u].", m, s, m_Geometry.m_nSubsets);
            const Geometry::Subset& subset = m_Geometry.m_pSubsets[s];
            if (u64(subset.m_nFirstIndex) + subset.m_nIndexCount > buffer.m_nIndices)
                return Fail("subset [%u] of mesh [%u] runs past the [%u] indices of its buffer.", s, m,
                            buffer.m_nIndices);
        }
        if (mesh.m_nBones == 0)
            continue;
        // Each mesh's bones are the next slice of the bone table.
        if (nNextBone + mesh.m_nBones > boneTable.size())
            return Fail("mesh [%u] has [%u] bones past the [%u] of the bone table.", m, mesh.m_nBones,
                        u32(boneTable.size()));
        mesh.m_pBoneFrames = boneTable.data() + nNextBone;
        nNextBone += mesh.m_nBones;
        if (!buffer.HasBlendData())
            return Fail("mesh [%u] has bones but its buffer has no blend data.", m);
        if (buffer.m_nInfluences != mesh.m_nInfluences)
            return Fail("mesh [%u] has [%u] influences, its buffer [%u].", m, mesh.m_nInfluences,
                        buffer.m_nInfluences);
    }
    return true;
}

bool GeometryReader::CheckBuffers()
{
    // Slot bytes must name a bone of every skinned mesh drawn from the buffer.
    std::vector<u32> fewestBones(m_Geometry.m_nBuffers, Geometry::NONE);
    for (u32 m = 0; m < m_Geometry.m_nMeshes; ++m) {
        const Geometry::MeshData& mesh = m_Geometry.m_pMeshes[m];
        if (mesh.m_nBones && mesh.m_nBones < fewestBones[mesh.m_nBuffer])
            fewestBones[mesh.m_nBuffer] = mesh.m_nBones;
    }
    for (u32 b = 0; b < m_Geometry.m_nBuffers; ++b) {
        Geometry::BufferData& buffer = m_Geometry.m_pBuffers[b];
        for (u32 i = 0; i < buffer.m_nIndices; ++i)
            if (buffer.GetIndex(i) >= buffer.m_nVertices)
                return Fail("index [%u] of buffer [%u] names vertex [%u] of [%u].", i, b, buffer.GetIndex(i),
                            buffer.m_nVertices);
        if (fewestBones[b] != Geometry::NONE && !CheckBlendSlots(buffer, fewestBones[b]))
            return Fail("buffer [%u] has a weighted bone slot past the [%u] bones of its meshes.", b, fewestBones[b]);
    }
    return true;
}

bool GeometryReader::CheckBlendSlots(Geometry::BufferData& buffer, u32 nBones)
{
    const u32 k = buffer.m_nInfluences;
    const u32 stride = buffer.GetBlendStride();
    for (u32 v = 0; v < buffer.m_nVertices; ++v) {
        u8* const vertex = &buffer.m_BlendData[size_t(v) * stride];
        for (u32 j = 0; j < k; ++j) {
            if (vertex[j] < nBones)
                continue;
            if (ReadWeight(vertex, k, j) != 0.0f)
                return false;
            // An unweighted slot still reaches the GPU palette: point it at bone 0.
            vertex[j] = 0;
        }
    }
    return true;
}

} // namespace Core
