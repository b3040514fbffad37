#pragma once
// Builds "ANMF" keyframe files for tests, written from the format and not from
// the engine's reader: header (magic, version, four information words whose
// second is the track count), then per track its name, three key counts and
// the position (time x y z), orientation (time w x y z) and scale keys.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct AnmfKey3
{
    float time;
    float x, y, z;
};

struct AnmfKey4
{
    float time;
    float w, x, y, z;
};

struct AnmfTrack
{
    std::string name;
    std::vector<AnmfKey3> positions;
    std::vector<AnmfKey4> orientations;
    std::vector<AnmfKey3> scales;
    // Counts written in place of the true ones when not negative (damaged files).
    long long positionCount = -1;
    long long orientationCount = -1;
    long long scaleCount = -1;
};

struct AnmfFile
{
    uint32_t magic = 0x464D4E41; // "ANMF"
    uint32_t version = 0x00100003;
    uint32_t info0 = 0;
    uint32_t info2 = 0;
    uint32_t info3 = 30;
    long long trackCount = -1;   // written in place of tracks.size() when not negative
    std::vector<AnmfTrack> tracks;
};

std::vector<unsigned char> WriteAnmf(const AnmfFile& file);

} // namespace TestSupport
