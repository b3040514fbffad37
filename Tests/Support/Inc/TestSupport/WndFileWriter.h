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

} // namespace TestSupport
