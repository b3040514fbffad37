#pragma once
// The shared mesh resource of the 3D side: a tree of named frames (templates
// for scene nodes), meshes with their subsets and bones, and the vertex and
// index data they are drawn with. Read from "GEOF" files through the engine
// resource manager (type 2 "Geometry"); the GPU objects of a buffer record are
// made on first request and shared by every model over the geometry.
//
// "GEOF", little-endian, strings as u32 length counting the NUL then the bytes:
// magic, version (0x40000050 to 0x40000053), seven count words (frames, unused,
// meshes, subsets, buffers, bone references, unused), then the frame, mesh,
// subset (first index, index count, unused) and buffer records and the bone
// table. Version 0x40000051 meshes carry a 64-byte block that is skipped;
// version 0x40000053 adds the influence counts of meshes and buffers.
#include <memory>
#include <vector>

#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Resource/base_Resource.h"

namespace Base {
class BaseResourceManager;
}
namespace Rd {
class IndexBuffer;
class VertexStream;
} // namespace Rd

namespace Core {

class Geometry : public Base::Resource
{
public:
    static constexpr u32 RESOURCE_TYPE = 2;          // "Geometry" in the engine resource manager
    static constexpr u32 FILE_MAGIC = 0x464F4547;    // "GEOF"
    static constexpr u32 VERSION_FIRST = 0x40000050;
    static constexpr u32 VERSION_MESH_BLOCK = 0x40000051; // meshes carry a skipped 64-byte block
    static constexpr u32 VERSION_INFLUENCES = 0x40000053; // the newest: influence counts stored
    static constexpr u32 MESH_BLOCK_BYTES = 64;
    static constexpr u32 NONE = 0xFFFFFFFFu;       // no frame / no link
    static constexpr u32 MAX_INFLUENCES = 256;     // per vertex; more is refused as damage
    static constexpr u32 PACKED_WHITE = 0xFFFFFFFFu; // colour given to vertices of formats without one

    struct Frame
    {
        Utils::String m_Name;
        bool m_bNewNode = false;        // file word 1: the model makes a new node rather than reusing one by name
        std::vector<u32> m_MeshIndices; // meshes that hang on this frame
        u32 m_nParent = NONE;
        u32 m_nFirstChild = NONE;
        u32 m_nNextSibling = NONE;
        Math::Matrix4 m_LocalTM;
        Math::Vector3 m_vPosition;
        Math::Quaternion m_qOrientation;
        Math::Vector3 m_vScale;
    };

    struct MeshData
    {
        Utils::String m_Name;
        Math::Vector3 m_vBoxMin;
        Math::Vector3 m_vBoxMax;
        u32 m_nOwnerFrame = NONE;       // the frame whose mesh list names the mesh
        u32 m_nBones = 0;
        u32 m_nInfluences = 4;          // per vertex, a multiple of 4
        std::vector<u32> m_Subsets;     // subset record indices
        u32 m_nBuffer = 0;              // buffer record index
        const u32* m_pBoneFrames = nullptr; // m_nBones entries of the bone table: bone i's frame
        std::vector<Math::Matrix4> m_BoneOffsets; // one per frame once built (BuildBoneOffsets)
    };

    struct Subset
    {
        u32 m_nFirstIndex = 0;
        u32 m_nIndexCount = 0;
    };

    class BufferData
    {
    public:
        static constexpr u32 POSITION_NORMAL_BYTES = 24; // per vertex: position, normal (3 floats each)
        static constexpr u32 TEXCOORD_BYTES = 8;         // per vertex and set: u, v
        static constexpr u32 COLOUR_TANGENT_BYTES = 16;  // per vertex: packed colour, tangent (3 floats)

        BufferData() = default;
        // Releases the GPU objects.
        ~BufferData();
        BufferData(const BufferData&) = delete;
        BufferData& operator=(const BufferData&) = delete;

        // The shared stream (positions and normals, texture coordinates, colour and
        // tangent, blend data when present), made and filled on the first call; not
        // a new reference. Null when the device cannot make it (logged).
        Rd::VertexStream* GetVertexStream();
        // A new stream for CPU skinning, owned by the caller: a dynamic position and
        // normal buffer of its own holding the bind pose, over the shared texture
        // coordinate and colour buffers. Null on failure.
        Rd::VertexStream* CreateSkinnedVertexStream();
        // The shared index buffer, made and filled on the first call; not a new reference.
        Rd::IndexBuffer* GetIndexBuffer();
        // Drops the stream and the index buffer (they come back on the next request).
        void ReleaseGpuObjects();

        u32 GetIndexSize() const { return m_b16BitIndices ? 2 : 4; }
        bool HasBlendData() const { return (m_nFormat & 0x100u) != 0; } // the skinning bit
        u32 GetBlendStride() const { return 5 * m_nInfluences; }
        // Index i of the index data (i < m_nIndices).
        u32 GetIndex(u32 i) const;

        u32 m_nFormat = 0;          // vertex-format word, colour bit always set
        u32 m_nVertices = 0;
        u32 m_nInfluences = 4;      // per vertex, a multiple of 4
        u32 m_nIndices = 0;
        bool m_b16BitIndices = true;
        u32 m_nTexCoordSets = 0;    // how many of the bits 0x04, 0x08, 0x10, 0x20 are set
        std::vector<float> m_PositionsNormals; // V x 6
        std::vector<float> m_TexCoords;        // V x T x 2, a vertex's sets together
        std::vector<u8> m_ColourTangents;      // V x 16
        std::vector<u8> m_BlendData;           // V x 5k: k slot bytes, then k weights; empty without 0x100
        std::vector<u8> m_IndexData;           // I x 2 or I x 4

    private:
        Rd::VertexStream* m_pStream = nullptr;     // one reference held
        Rd::IndexBuffer* m_pIndexBuffer = nullptr; // one reference held
    };

    Geometry(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    // Reads a "GEOF" file and gives every mesh its owner frame: 0 and the state
    // loaded (4), or 31 with the state failed (3) and nothing kept.
    u32 load(Vfs::DataStream& stream);
    // Reads magic, version and the rest; 0 or 31 (nothing kept on failure).
    u32 readGeometry(Vfs::DataStream& stream);
    // Frees everything, GPU objects included; the state back to not loaded; 0.
    u32 unload();
    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;

    u32 GetFrameCount() const { return m_nFrames; }
    u32 GetMeshCount() const { return m_nMeshes; }
    u32 GetSubsetCount() const { return m_nSubsets; }
    u32 GetBufferCount() const { return m_nBuffers; }
    // Assert the index (a programming error).
    Frame& GetFrame(u32 idx);
    MeshData& GetMesh(u32 idx);
    Subset& GetSubset(u32 idx);
    BufferData& GetBufferData(u32 idx);
    const std::vector<u32>& GetBoneTable() const { return m_BoneTable; }

    // The first frame (file order) without a parent; NONE when there is none.
    u32 FindRootFrame() const;
    // World matrix of every frame in the bind pose: the walk from frame 0 over
    // next siblings (same parent matrix) and first children.
    std::vector<Math::Matrix4> ComputeBindPose() const;
    // Gives the mesh one offset per frame, inverse(bind world of frame) x bind
    // world of the owner frame. False for an index out of range, a mesh without
    // bones or one that no frame owns; true at once when already built.
    bool BuildBoneOffsets(u32 meshIndex);

protected:
    ~Geometry() override;

private:
    friend class GeometryReader;

    u32 finishLoad(bool bLoaded);

    u32 m_nFrames = 0;
    std::unique_ptr<Frame[]> m_pFrames;
    u32 m_nMeshes = 0;
    std::unique_ptr<MeshData[]> m_pMeshes;
    u32 m_nSubsets = 0;
    std::unique_ptr<Subset[]> m_pSubsets;
    u32 m_nBuffers = 0;
    std::unique_ptr<BufferData[]> m_pBuffers;
    std::vector<u32> m_BoneTable; // frame index of each bone reference; meshes hold consecutive slices
};

// The descriptor of type 2 "Geometry" for the engine resource manager.
class GeomResourceDesc : public Base::Resource::ResourceDesc
{
public:
    GeomResourceDesc();
    Base::Resource* Create(const Utils::String& name, u32 sharingMode) override;
};

// The geometry of the file (one reference for the caller): with bShared the
// one already loaded under the name, else a new one; null when the file is
// missing or refused.
Geometry* LoadGeometry(Base::BaseResourceManager* manager, const Utils::String& fileName, bool bShared);

} // namespace Core
