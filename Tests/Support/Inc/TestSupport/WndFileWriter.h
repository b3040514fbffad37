#pragma once
// Writes window files ("wnd", magic "FUIF") for tests. Version 0x20001 uses
// the chunk scheme of the object files ("CONT" objects by id with their class
// names, "BIND" links), so the object-file writer writes them with the window
// magic.
#include <cstdint>
#include <vector>

#include "TestSupport/ObjFileWriter.h"

namespace TestSupport {

constexpr uint32_t WND_MAGIC = 0x46495546; // "FUIF"
constexpr uint32_t WND_VERSION = 0x20001;

inline ObjFileWriter MakeWndFileWriter(uint32_t version = WND_VERSION, uint32_t magic = WND_MAGIC)
{
    return ObjFileWriter(version, magic);
}

// A window "sample" of 300 x 200 with three layers stored with "Index" 2, 0
// and 1 (named "layer2", "layer0", "layer1", in that order of ids), each
// holding one view: "view2" at (10, 20) sized 30 x 40, "view0" at (50, 60)
// sized 70 x 80, "view1" at (100, 110) sized 120 x 30. The chunks come as
// "BIND", an unknown chunk "JUNK", then "CONT", then 3 trailing bytes.
std::vector<unsigned char> WriteSampleWndFile(uint32_t version = WND_VERSION, uint32_t magic = WND_MAGIC);

// The legacy versions 0x10001 to 0x10008. Their value sets carry the class as
// the caller puts it: "NodeType" (0x10001), an old object number "ObjectID"
// (0x10002, 0x10003) or a "ClassID" (ClassIdOf, later versions). Versions
// 0x10003 and up store "CONT" chunks of objects under their parents' names
// (ObjFileWriter::LegacyCont).
constexpr uint32_t WND_CHUNK_WNDS = ObjFileWriter::Tag('W', 'N', 'D', 'S');
constexpr uint32_t WND_CHUNK_CMDS = ObjFileWriter::Tag('C', 'M', 'D', 'S');

struct LegacyWndLayer
{
    std::string m_Name;
    std::vector<ValueSetWriter> m_Nodes;
};
struct LegacyWndCommand
{
    std::string m_Target;
    uint32_t m_nFrame;
    ValueSetWriter m_Values;
};

// The window's values, the layer count, then per layer its name, node count
// and nodes: version 0x10001 after its header, and the "WNDS" chunk of 0x10002.
std::vector<uint8_t> LegacyWndBody(const ValueSetWriter& window, const std::vector<LegacyWndLayer>& layers);
// "CMDS" of version 0x10002: the command count, then per command its target's
// name, its frame and its values.
std::vector<uint8_t> LegacyWndCommands(const std::vector<LegacyWndCommand>& commands);
// A whole version-0x10001 file: the header, then the body.
std::vector<unsigned char> WriteWndVersion10001(const ValueSetWriter& window, const std::vector<LegacyWndLayer>& layers);

// The same window "sample" in any legacy version: layer "__layer_00" holds the
// image "img" (colour quad, at (10, 20), turned 90 degrees, scaled (2, 3),
// hidden, gray-scale, accurate hits, shifted by ads) and the text label "text"
// (outlined in red, thickness 2); layer "__layer_01" holds the progress bar
// "bar" (type 1, "core/white.tex"), the simple button "btn" (text "Go", shadowed,
// sound "click.wav") and the text field "field". From version 0x10002 on, an
// "OnShow" sequence of 90 frames plays a sound and moves "img" (frames 0 and
// 10) and fades "bar" in (frame 5).
std::vector<unsigned char> WriteSampleLegacyWndFile(uint32_t version);

} // namespace TestSupport
