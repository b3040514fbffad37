#pragma once
// The chunk scheme of the object-bearing formats: after the format's magic and
// version, chunks of a u32 tag (first character in the low byte), a u32 size
// and the content. Known tags are read item by item from their own counts;
// others are skipped by their size. "CONT" holds the objects (id, class name,
// stored values) and "BIND" how they link (object, parent, kind).
#include <functional>

#include "Tier0/Utils/util_String.h"

namespace Vfs {
class DataStream;
}
namespace CU {
class IObjectLoader;
class IValueSet;
}

namespace Core {

struct NameToObjId;

constexpr u32 MakeChunkTag(char a, char b, char c, char d)
{
    return u32(u8(a)) | (u32(u8(b)) << 8) | (u32(u8(c)) << 16) | (u32(u8(d)) << 24);
}

constexpr u32 CHUNK_CONT = MakeChunkTag('C', 'O', 'N', 'T'); // 0x544E4F43
constexpr u32 CHUNK_BIND = MakeChunkTag('B', 'I', 'N', 'D'); // 0x444E4942
// The notify tracks that sprites and models carry.
constexpr u32 CHUNK_NOT2 = MakeChunkTag('N', 'O', 'T', '2');

// Reads a known chunk's content at the stream position; false when the chunk
// was damaged (the loop stops, what was read stays).
typedef std::function<bool(u32 nTag, Vfs::DataStream& stream)> ChunkReader;
// Answers whether the format knows the tag.
typedef std::function<bool(u32 nTag)> ChunkFilter;

// The chunk loop: headers until fewer than 8 bytes remain; known tags go to the
// reader, other tags are skipped by their size. A size running past the end, or
// a chunk that reads past it, stops the loop with a logged line naming the
// format (szFormat, as in "not a valid GameObj file"). False when it stopped so.
bool ReadChunks(Vfs::DataStream& stream, const char* szFormat, const ChunkFilter& known, const ChunkReader& reader);

// The chunk loop of a file that stores "CONT" and "BIND" only.
bool ReadObjectChunks(Vfs::DataStream& stream, const char* szFormat, CU::IObjectLoader& loader);

// "CONT": u32 count, then per object u32 id, class name, value set. A record
// whose id is filed already is dropped (the first stays). False on damage.
bool ReadContChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader);
// "BIND": u32 count, then per bind u32 object, u32 parent, u8 kind; the stored
// list replaces the loader's. False on damage (the binds read so far stay).
bool ReadBindChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader);

// One object of the older formats' "CONT": its id and its parent's id by name
// (NO_OBJECT for an empty name) and its stored values, which the sink takes over.
typedef std::function<void(u32 nId, u32 nParentId, CU::IValueSet* values)> NamedObjectSink;
// Older "CONT": u32 count, then per object parent name, object name, value set.
// Names get their ids in order of first mention, the parent's before the
// object's own. False on damage (the objects handed over so far stay).
bool ReadNamedObjects(Vfs::DataStream& stream, NameToObjId& names, const NamedObjectSink& sink);

// Whether that many bytes are left to read.
bool HasBytes(const Vfs::DataStream& stream, u64 nBytes);
// A u32 (a count, an id); false, reading nothing, when fewer than 4 bytes remain.
bool ReadCount(Vfs::DataStream& stream, u32& nCount);
// A stored string (u32 count with the NUL, then the bytes); false, reading
// nothing, when it runs past the end.
bool ReadStoredString(Vfs::DataStream& stream, Utils::String& out);

// A stored count that the bytes left cannot hold (at least nItemBytes each) is
// refused with a logged line.
bool IsCountPlausible(Vfs::DataStream& stream, u32 nCount, u32 nItemBytes, const char* szWhat);

} // namespace Core
