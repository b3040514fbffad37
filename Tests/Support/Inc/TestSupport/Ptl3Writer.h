#pragma once
// Writes 3D particle files ("ptl3", magic "PA3F") for tests. They share the
// chunk layout of game-object files, so ObjFileWriter writes them given the
// magic: version 0x30001 with "CONT" and "BIND" (Cont, Binds), versions
// 0x20001 and 0x20002 with the named "CONT" (LegacyCont), whose value sets
// carry the class as a u32 "ObjectID" (an old class number, 0x20001) or
// "ClassID" (0x20002).
#include <cstdint>
#include <vector>

#include "TestSupport/ObjFileWriter.h"

namespace TestSupport {

struct Ptl3Writer
{
    static constexpr uint32_t MAGIC = 0x46334150; // "PA3F"

    static ObjFileWriter File(uint32_t version) { return ObjFileWriter(version, MAGIC); }
};

// A small effect of every version: the root node "Unnamed" holding the node
// "fire", which carries the systems "flame" (a ring emitter "ring", a
// fixed-acceleration affector "lift", a billboard renderer "draw") and
// "smoke" (a point emitter "puff" and a renderer without a name). The older
// versions store both systems on "fire" itself; 0x30001 gives each its own
// child node of "fire", as the loader would.
std::vector<unsigned char> WriteSamplePtl3(uint32_t version);

} // namespace TestSupport
