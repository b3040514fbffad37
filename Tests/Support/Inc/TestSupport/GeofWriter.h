#pragma once
// Builds "GEOF" geometry files for tests, fuzz seeds and benchmarks, written
// from the format and not from the engine's reader: magic, version, seven count
// words (frames, unused, meshes, subsets, buffers, bone references, unused),
// then the frame, mesh, subset and buffer records and the bone table. What a
// record holds depends on the version: 0x40000051 meshes carry a 64-byte block,
// 0x40000053 meshes and buffers carry influence counts.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

constexpr uint32_t GEOF_NONE = 0xFFFFFFFFu;
constexpr uint32_t GEOF_V50 = 0x40000050;
constexpr uint32_t GEOF_V51 = 0x40000051;
constexpr uint32_t GEOF_V52 = 0x40000052;
constexpr uint32_t GEOF_V53 = 0x40000053;

struct GeofFrame
{
    std::string name;
    uint32_t nodeKind = 0;              // 1: a new node
    std::vector<uint32_t> meshes;       // mesh indices hanging on the frame
    uint32_t parent = GEOF_NONE;
    uint32_t firstChild = GEOF_NONE;
    uint32_t nextSibling = GEOF_NONE;
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // row-major
    float position[3] = {0, 0, 0};
    float orientation[4] = {1, 0, 0, 0}; // w, x, y, z
    float scale[3] = {1, 1, 1};
};

struct GeofMesh
{
    std::string name;
    float boxMin[3] = {-1, -1, -1};
    float boxMax[3] = {1, 1, 1};
    uint32_t bones = 0;
    uint32_t influences = 4;            // written by 0x40000053 only
    std::vector<uint32_t> subsets;
    uint32_t buffer = 0;
    // One per subset; missing names are written as "material<k>".
    std::vector<std::string> materials;
    unsigned char block[64] = {};       // the 0x40000051 block
};

struct GeofSubset
{
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct GeofVertex
{
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 1};
    float uv[4][2] = {};                // one pair per texture-coordinate bit set, in bit order
    uint32_t colour = 0xFF808080u;      // written only with format bit 0x40
    float tangent[3] = {1, 0, 0};
    std::vector<uint8_t> slots;         // padded or cut to the buffer's influences
    std::vector<float> weights;
};

struct GeofBuffer
{
    uint32_t format = 0x1 | 0x2 | 0x4 | 0x80; // position, normal, one uv set, tangent
    uint32_t influences = 4;            // written by 0x40000053 only (earlier files: 4)
    uint32_t indexFormat = 1;           // 1: 16-bit, 0: 32-bit
    std::vector<GeofVertex> vertices;
    std::vector<uint32_t> indices;
    long long vertexCount = -1;         // written in place of vertices.size() when not negative
    long long indexCount = -1;          // written in place of indices.size() when not negative
};

struct GeofFile
{
    uint32_t magic = 0x464F4547;        // "GEOF"
    uint32_t version = GEOF_V53;
    std::vector<GeofFrame> frames;
    std::vector<GeofMesh> meshes;
    std::vector<GeofSubset> subsets;
    std::vector<GeofBuffer> buffers;
    std::vector<uint32_t> boneTable;    // frame index of each bone reference
    long long frameCount = -1;          // the counts written in place of the true ones when not negative
    long long meshCount = -1;
    long long subsetCount = -1;
    long long bufferCount = -1;
    long long boneCount = -1;
};

std::vector<unsigned char> WriteGeof(const GeofFile& file);

// A small skinned geometry: frames "root" (owning mesh "skin") and its child
// "bone1", bones (frame 0, frame 1); one buffer of a quad's four vertices
// (two triangles) without colour, each vertex weighted to both bones
// (0.75/0.25 on the left, 0.25/0.75 on the right). The child sits one unit up
// the y axis. Texture coordinates follow the corners.
GeofFile SampleSkinnedGeof(uint32_t version = GEOF_V53);

// A grid mesh of columns x rows vertices skinned by a chain of bones frames
// (each one unit up the y axis from its parent), influences weights per vertex;
// for benchmarks and fuzz seeds.
GeofFile SkinnedGridGeof(uint32_t columns, uint32_t rows, uint32_t bones, uint32_t influences);

} // namespace TestSupport
