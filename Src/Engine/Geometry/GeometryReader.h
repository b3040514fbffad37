#pragma once
// Reads the records of a "GEOF" file after its magic and version into a
// geometry, then checks that every count, index and link the file holds stays
// inside its table, so nothing later (bind pose, skinning, drawing) can read
// outside an array or walk a loop. Every size is reckoned in 64 bits and held
// against the bytes that remain before anything is allocated for it.
#include "Engine/Geometry/core_Geometry.h"

namespace Core {

class GeometryReader
{
public:
    GeometryReader(Vfs::DataStream& stream, u32 version, Geometry& geometry);

    // False (with the reason logged) when the file is damaged or inconsistent;
    // the geometry then holds a partial read that the caller unloads.
    bool Read();

private:
    bool ReadCounts();
    bool ReadFrame(Geometry::Frame& frame);
    bool ReadMesh(Geometry::MeshData& mesh);
    bool ReadSubsets();
    bool ReadBuffer(Geometry::BufferData& buffer);
    bool ReadBoneTable(u32 nReferences);

    bool CheckFrames();
    bool CheckFrameTree();
    bool CheckMeshes();
    bool CheckBuffers();
    bool CheckBlendSlots(Geometry::BufferData& buffer, u32 nBones);

    // True when count items of itemBytes bytes are still there.
    bool Holds(u64 count, u64 itemBytes) const;
    // Reads a string after checking its length against the file.
    bool ReadCheckedString(Utils::String& out);
    bool ReadCheckedIndexList(std::vector<u32>& out);
    // Logs why the file is refused; always false.
    bool Fail(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    Vfs::DataStream& m_Stream;
    const u32 m_nVersion;
    Geometry& m_Geometry;
    u32 m_nBoneReferences = 0;
};

} // namespace Core
