#include "TestSupport/MdlfWriter.h"

#include <cstring>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

const uint32_t MAGIC = 0x464C444D; // "MDLF"

} // namespace

std::vector<unsigned char> MdlfGeom(const std::string& file)
{
    std::vector<unsigned char> out;
    AppendBinaryString(out, file);
    return out;
}

std::vector<unsigned char> MdlfMaterials(const std::vector<std::vector<std::string>>& lists)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(lists.size()));
    for (const std::vector<std::string>& names : lists) {
        AppendU32(out, static_cast<uint32_t>(names.size()));
        for (const std::string& name : names)
            AppendBinaryString(out, name);
    }
    return out;
}

std::vector<unsigned char> MdlfAnims(const std::vector<MdlfAnim>& anims, const std::string* dataFile)
{
    std::vector<unsigned char> out;
    if (dataFile)
        AppendBinaryString(out, *dataFile);
    AppendU32(out, static_cast<uint32_t>(anims.size()));
    for (const MdlfAnim& anim : anims) {
        AppendBinaryString(out, anim.name);
        if (!dataFile)
            AppendBinaryString(out, anim.file);
        AppendF32(out, anim.start);
        AppendF32(out, anim.end);
        AppendF32(out, anim.speed);
    }
    return out;
}

std::vector<unsigned char> MdlfDummies(const std::vector<MdlfDummy>& dummies)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(dummies.size()));
    for (const MdlfDummy& dummy : dummies) {
        AppendBinaryString(out, dummy.name);
        AppendBinaryString(out, dummy.node);
        AppendBinaryString(out, dummy.file);
        out.insert(out.end(), 40, dummy.fill);
    }
    return out;
}

std::vector<unsigned char> MdlfNotifies(const std::vector<MdlfNotify>& notifies, bool withPitch)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(notifies.size()));
    for (const MdlfNotify& notify : notifies) {
        AppendU32(out, notify.type);
        AppendBinaryString(out, notify.anim);
        AppendF32(out, notify.time);
        if (notify.type == 1) {
            AppendBinaryString(out, notify.sound);
            AppendF32(out, notify.volume);
            if (withPitch)
                AppendF32(out, notify.pitch);
        }
    }
    return out;
}

std::vector<unsigned char> MdlfBillboards(const std::vector<MdlfBillboard>& billboards)
{
    std::vector<unsigned char> out;
    AppendU32(out, static_cast<uint32_t>(billboards.size()));
    for (const MdlfBillboard& billboard : billboards) {
        AppendBinaryString(out, billboard.material);
        AppendBinaryString(out, billboard.node);
        for (float value : billboard.offset)
            AppendF32(out, value);
        AppendF32(out, billboard.size);
        for (float value : billboard.colour)
            AppendF32(out, value);
    }
    return out;
}

std::vector<unsigned char> WriteMdlf(uint32_t version, const std::vector<MdlfChunk>& chunks)
{
    return WriteChunkedFile(MAGIC, version, chunks);
}

std::vector<unsigned char> WriteMdlfVersion1(const std::string& geometry,
                                             const std::vector<std::vector<std::string>>& materials,
                                             const std::vector<MdlfAnim>& anims)
{
    std::vector<unsigned char> out;
    AppendU32(out, MAGIC);
    AppendU32(out, 0x100004);
    AppendBinaryString(out, geometry);
    const std::vector<unsigned char> block = MdlfMaterials(materials);
    out.insert(out.end(), block.begin(), block.end());
    AppendU32(out, 0); // reserved
    AppendU32(out, static_cast<uint32_t>(anims.size()));
    for (const MdlfAnim& anim : anims) {
        AppendBinaryString(out, anim.name);
        AppendBinaryString(out, anim.file);
        AppendF32(out, anim.start);
        AppendF32(out, anim.end);
        AppendF32(out, anim.speed);
        AppendU32(out, 0); // reserved
    }
    return out;
}

} // namespace TestSupport
