#include "TestSupport/MatfWriter.h"

#include <cstring>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

const uint32_t MAGIC = 0x4654414D; // "MATF"

void AppendParam(std::vector<unsigned char>& out, const MatfParam& param)
{
    AppendBinaryString(out, param.name);
    AppendU32(out, param.type);
    if (param.type == 0)
        AppendF32(out, param.values[0]);
    else if (param.type == 3 || param.type == 4)
        for (float value : param.values)
            AppendF32(out, value);
    else if (param.type == 5)
        AppendBinaryString(out, param.texture);
}

void AppendAnim(std::vector<unsigned char>& out, const MatfAnim& anim)
{
    AppendU32(out, anim.type);
    const int count = anim.type == 1 ? 2 : anim.type == 2 ? 3 : 0;
    for (int i = 0; i < count; ++i)
        AppendF32(out, anim.values[i]);
}


} // namespace

uint32_t ChunkTag(const char tag[4])
{
    return uint32_t(uint8_t(tag[0])) | (uint32_t(uint8_t(tag[1])) << 8) | (uint32_t(uint8_t(tag[2])) << 16) |
           (uint32_t(uint8_t(tag[3])) << 24);
}

std::vector<unsigned char> WriteMatf(const MatfFile& file)
{
    std::vector<unsigned char> out;
    AppendU32(out, MAGIC);
    AppendU32(out, file.version);
    if (file.version == 0x300002) {
        AppendBinaryString(out, file.effect);
        AppendU32(out, file.flags);
        AppendU32(out, 0xDEADBEEF); // reserved
        AppendU32(out, file.blendMode);
        out.push_back(file.cull ? 1 : 0);
        AppendU32(out, static_cast<uint32_t>(file.params.size()));
        for (const MatfParam& param : file.params)
            AppendParam(out, param);
        AppendAnim(out, file.anims.empty() ? MatfAnim() : file.anims.front());
        return out;
    }
    std::vector<unsigned char> sets;
    AppendBinaryString(sets, file.effect);
    AppendU32(sets, file.flags);
    AppendU32(sets, 0xDEADBEEF);
    AppendU32(sets, file.blendMode);
    sets.push_back(file.cull ? 1 : 0);
    AppendU32(sets, file.addressMode);
    AppendChunk(out, ChunkTag("SETS"), sets);
    for (const MatfChunk& chunk : file.chunksBeforeParams)
        AppendChunk(out, chunk.tag, chunk.content);
    std::vector<unsigned char> prms;
    AppendU32(prms, static_cast<uint32_t>(file.params.size()));
    for (const MatfParam& param : file.params)
        AppendParam(prms, param);
    AppendChunk(out, ChunkTag("PRMS"), prms);
    std::vector<unsigned char> anms;
    AppendU32(anms, static_cast<uint32_t>(file.anims.size()));
    for (const MatfAnim& anim : file.anims)
        AppendAnim(anms, anim);
    AppendChunk(out, ChunkTag("ANMS"), anms);
    if (file.secondAnms) {
        std::vector<unsigned char> again;
        AppendU32(again, static_cast<uint32_t>(file.anims.size()));
        for (auto it = file.anims.rbegin(); it != file.anims.rend(); ++it)
            AppendAnim(again, *it);
        AppendChunk(out, ChunkTag("ANMS"), again);
    }
    return out;
}

std::vector<unsigned char> WriteMatfVersion1(const MatfVersion1& file)
{
    std::vector<unsigned char> out;
    AppendU32(out, MAGIC);
    AppendU32(out, 0x300001);
    AppendBinaryString(out, file.effectFile);
    AppendU32(out, 0); // reserved
    out.push_back(file.cull ? 1 : 0);
    AppendU32(out, static_cast<uint32_t>(file.blendMode));
    AppendF32(out, file.alphaMask);
    for (float value : file.colour)
        AppendF32(out, value);
    for (const std::string& name : file.textures)
        AppendBinaryString(out, name);
    AppendU32(out, file.paramCount);
    for (int i = 0; i < 12; ++i)
        out.push_back(0);
    AppendU32(out, file.animCount);
    return out;
}

} // namespace TestSupport
