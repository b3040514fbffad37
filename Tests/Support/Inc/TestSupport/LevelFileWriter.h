#pragma once
// Writes level files for tests: tiled maps ("tmap", magic "TILF") and 3D
// levels ("bmap", magic "BMAP"). They share the chunk layout of game-object
// files, so ObjFileWriter writes them given the magic; this adds the "EXTA"
// chunk (extra bytes per object: by id in version 0x20001, by name in the
// older versions) and the byte blocks the extra bytes carry.
#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport/ObjFileWriter.h"

namespace TestSupport {

struct LevelFileWriter
{
    static constexpr uint32_t TILED_MAP_MAGIC = 0x464C4954; // "TILF"
    static constexpr uint32_t LEVEL3D_MAGIC = 0x50414D42;   // "BMAP"
    static constexpr uint32_t EXTA = ObjFileWriter::Tag('E', 'X', 'T', 'A');

    struct ExtraById
    {
        uint32_t m_nId;
        std::vector<uint8_t> m_Bytes;
    };
    struct ExtraByName
    {
        std::string m_Name;
        std::vector<uint8_t> m_Bytes;
    };

    static ObjFileWriter TiledMap(uint32_t version) { return ObjFileWriter(version, TILED_MAP_MAGIC); }
    static ObjFileWriter Level3D(uint32_t version) { return ObjFileWriter(version, LEVEL3D_MAGIC); }

    // "EXTA" content of version 0x20001 and of the older versions.
    static std::vector<uint8_t> ExtaContent(const std::vector<ExtraById>& entries);
    static std::vector<uint8_t> ExtaContent(const std::vector<ExtraByName>& entries);

    // A point list: u32 count, then x y z floats per point.
    static std::vector<uint8_t> PointBlock(const std::vector<std::vector<float>>& points);
    // Consecutive u32 words (an isometric layer's cell properties).
    static std::vector<uint8_t> WordBlock(const std::vector<uint32_t>& words);
};

// A small level of every version, for fuzzing and dumps. Tiled maps: a map
// with physics, two orthogonal layers stored out of order, a node with an edge
// chain of three points and a 3 x 2 isometric layer with cells 1..6
// (0x20001); the older versions a layer holding level objects of each kind.
// 3D levels: a scene with a node and a light (0x20001); the older versions a
// level object with a collider and an environment.
std::vector<unsigned char> WriteSampleTiledMap(uint32_t version);
std::vector<unsigned char> WriteSampleLevel3D(uint32_t version);

} // namespace TestSupport
