#pragma once
// Builds "MDLF" model files for tests, written from the format and not from
// the engine's reader: the magic, the version, then chunks the test lists in
// order (0x200001, 0x200002) or the fixed layout of 0x100004.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct MdlfAnim
{
    std::string name;
    std::string file;   // 0x100004 and 0x200001: per entry
    float start = 0.0f;
    float end = 1.0f;
    float speed = 1.0f;
};

struct MdlfDummy
{
    std::string name;
    std::string node;
    std::string file;
    unsigned char fill = 0xAB; // the 40 skipped bytes
};

struct MdlfNotify
{
    uint32_t type = 1;
    std::string anim;
    float time = 0.0f;
    std::string sound;  // type 1
    float volume = 1.0f;
    float pitch = 1.0f; // "NOT2" only
};

struct MdlfBillboard
{
    std::string material;
    std::string node;
    float offset[3] = {0, 0, 0};
    float size = 1.0f;
    float colour[4] = {1, 1, 1, 1};
};

// One chunk's content in its format, to be listed in a file.
std::vector<unsigned char> MdlfGeom(const std::string& file);
std::vector<unsigned char> MdlfMaterials(const std::vector<std::vector<std::string>>& lists);
// 0x200002 when dataFile is given (one name before the count), else 0x200001 entries.
std::vector<unsigned char> MdlfAnims(const std::vector<MdlfAnim>& anims, const std::string* dataFile);
std::vector<unsigned char> MdlfDummies(const std::vector<MdlfDummy>& dummies);
std::vector<unsigned char> MdlfNotifies(const std::vector<MdlfNotify>& notifies, bool withPitch);
std::vector<unsigned char> MdlfBillboards(const std::vector<MdlfBillboard>& billboards);

struct MdlfChunk
{
    std::string tag; // four characters
    std::vector<unsigned char> content;
};

std::vector<unsigned char> WriteMdlf(uint32_t version, const std::vector<MdlfChunk>& chunks);
// Version 0x100004: geometry, material block, reserved word, animations with their files.
std::vector<unsigned char> WriteMdlfVersion1(const std::string& geometry,
                                             const std::vector<std::vector<std::string>>& materials,
                                             const std::vector<MdlfAnim>& anims);

} // namespace TestSupport
