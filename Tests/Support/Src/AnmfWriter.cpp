// "ANMF" keyframe file writer for fixtures.
#include "TestSupport/AnmfWriter.h"

#include <cstring>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

void AppendFloat(std::vector<unsigned char>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendU32(out, bits);
}

void AppendCount(std::vector<unsigned char>& out, long long written, size_t actual)
{
    AppendU32(out, static_cast<uint32_t>(written >= 0 ? written : static_cast<long long>(actual)));
}

void AppendKeys(std::vector<unsigned char>& out, const std::vector<AnmfKey3>& keys)
{
    for (const AnmfKey3& key : keys)
        for (float value : {key.time, key.x, key.y, key.z})
            AppendFloat(out, value);
}

void AppendKeys(std::vector<unsigned char>& out, const std::vector<AnmfKey4>& keys)
{
    for (const AnmfKey4& key : keys)
        for (float value : {key.time, key.w, key.x, key.y, key.z})
            AppendFloat(out, value);
}

} // namespace

std::vector<unsigned char> WriteAnmf(const AnmfFile& file)
{
    std::vector<unsigned char> out;
    AppendU32(out, file.magic);
    AppendU32(out, file.version);
    AppendU32(out, file.info0);
    AppendCount(out, file.trackCount, file.tracks.size());
    AppendU32(out, file.info2);
    AppendU32(out, file.info3);
    for (const AnmfTrack& track : file.tracks) {
        AppendBinaryString(out, track.name);
        AppendCount(out, track.positionCount, track.positions.size());
        AppendCount(out, track.orientationCount, track.orientations.size());
        AppendCount(out, track.scaleCount, track.scales.size());
        AppendKeys(out, track.positions);
        AppendKeys(out, track.orientations);
        AppendKeys(out, track.scales);
    }
    return out;
}

} // namespace TestSupport
