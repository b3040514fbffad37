#pragma once
// Builds "MATF" material files for tests and for objmake's materials, written
// from the format and not from the engine's reader. Versions 0x300002 (fixed layout) and 0x300003/0x300004
// (chunks "SETS", "PRMS", "ANMS", plus any extra chunk the test adds) come
// from one description; version 0x300001 has its own.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct MatfParam
{
    std::string name;
    uint32_t type = 0;                 // 0 float, 3 vector, 4 colour, 5 texture; others carry nothing
    float values[4] = {0, 0, 0, 0};
    std::string texture;               // type 5
};

struct MatfAnim
{
    uint32_t type = 0;                 // 1 panner (two floats), 2 rotator (three floats), others nothing
    float values[3] = {0, 0, 0};
};

struct MatfChunk
{
    uint32_t tag;
    std::vector<unsigned char> content;
};

struct MatfFile
{
    uint32_t version = 0x300004;
    std::string effect;
    uint32_t flags = 0;
    uint32_t blendMode = 0;
    bool cull = false;
    uint32_t addressMode = 0;          // chunked versions only
    std::vector<MatfParam> params;
    std::vector<MatfAnim> anims;       // 0x300002 writes exactly the first (type 0 when none)
    std::vector<MatfChunk> chunksBeforeParams; // chunked versions: written after "SETS"
    bool secondAnms = false;           // chunked: a second "ANMS" with anims reversed
};

std::vector<unsigned char> WriteMatf(const MatfFile& file);

struct MatfVersion1
{
    std::string effectFile = "lit.fx";
    int32_t blendMode = 0;
    bool cull = false;
    float alphaMask = 0.5f;
    float colour[13] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f};
    std::string textures[8];
    uint32_t paramCount = 0;
    uint32_t animCount = 0;
};

std::vector<unsigned char> WriteMatfVersion1(const MatfVersion1& file);

uint32_t ChunkTag(const char tag[4]);

} // namespace TestSupport
