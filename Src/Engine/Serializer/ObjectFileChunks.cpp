#include "Engine/Serializer/core_ObjectFileChunks.h"

#include <cstring>

#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

constexpr u32 CHUNK_HEADER_BYTES = 8;
// Smallest stored object: id, an empty class name's count, an empty set's count.
constexpr u32 MIN_OBJECT_BYTES = 12;
constexpr u32 BIND_BYTES = 9;
// Smallest named object: two empty names' counts, an empty set's count.
constexpr u32 MIN_NAMED_OBJECT_BYTES = 12;

} // namespace

bool IsCountPlausible(Vfs::DataStream& stream, u32 nCount, u32 nItemBytes, const char* szWhat)
{
    if (u64(nCount) * nItemBytes <= stream.GetRemaining())
        return true;
    Utils::LogError("Loading [%s]: %s count %u is more than the %u bytes left can hold.", stream.GetName().c_str(), szWhat,
                    nCount, stream.GetRemaining());
    return false;
}

bool HasBytes(const Vfs::DataStream& stream, u64 nBytes)
{
    return nBytes <= stream.GetRemaining();
}

bool ReadCount(Vfs::DataStream& stream, u32& nCount)
{
    if (stream.GetRemaining() < sizeof(nCount))
        return false;
    nCount = stream.ReadUInt();
    return true;
}

bool ReadStoredString(Vfs::DataStream& stream, Utils::String& out)
{
    u32 nLength = 0;
    if (stream.GetRemaining() < sizeof(nLength))
        return false;
    std::memcpy(&nLength, stream.GetData() + stream.GetPosition(), sizeof(nLength));
    if (u64(nLength) > stream.GetRemaining() - sizeof(nLength))
        return false;
    out = Utils::String(stream.ReadUtf8());
    return !stream.HasOverrun();
}

bool ReadChunks(Vfs::DataStream& stream, const char* szFormat, const ChunkFilter& known, const ChunkReader& reader)
{
    while (stream.GetPosition() < stream.GetSize()) {
        if (stream.GetRemaining() < CHUNK_HEADER_BYTES)
            return true; // a header cut short ends the file quietly
        const u32 nTag = stream.ReadUInt();
        const u32 nSize = stream.ReadUInt();
        bool bIntact = true;
        if (known(nTag))
            bIntact = reader(nTag, stream) && !stream.HasOverrun();
        else if (u64(nSize) > stream.GetRemaining())
            bIntact = false; // a wrapped or oversized chunk must not move the reader back
        else
            stream.Seek(nSize, 1);
        if (!bIntact) {
            Utils::LogError("Loading %s file [%s] failed, not a valid %s file: chunk 0x%08X at %u is damaged.", szFormat,
                            stream.GetName().c_str(), szFormat, nTag, stream.GetPosition());
            return false;
        }
    }
    return true;
}

bool ReadObjectChunks(Vfs::DataStream& stream, const char* szFormat, CU::IObjectLoader& loader)
{
    const ChunkFilter known = [](u32 nTag) { return nTag == CHUNK_CONT || nTag == CHUNK_BIND; };
    return ReadChunks(stream, szFormat, known, [&loader](u32 nTag, Vfs::DataStream& s) {
        return nTag == CHUNK_CONT ? ReadContChunk(s, loader) : ReadBindChunk(s, loader);
    });
}

bool ReadContChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_OBJECT_BYTES, "object"))
        return false;
    for (u32 i = 0; i < nCount; ++i) {
        u32 nId = 0;
        if (!ReadCount(stream, nId))
            return false;
        Utils::String className;
        if (!ReadStoredString(stream, className))
            return false;
        CU::IValueSet* values = new CU::IValueSet();
        if (!values->read(stream)) {
            delete values;
            return false;
        }
        loader.addRecord(nId, className, values); // a repeated id keeps its first record
    }
    return !stream.HasOverrun();
}

bool ReadNamedObjects(Vfs::DataStream& stream, NameToObjId& names, const NamedObjectSink& sink)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_NAMED_OBJECT_BYTES, "object"))
        return false;
    for (u32 i = 0; i < nCount; ++i) {
        Utils::String parentName;
        Utils::String name;
        if (!ReadStoredString(stream, parentName) || !ReadStoredString(stream, name))
            return false;
        CU::IValueSet* const values = new CU::IValueSet();
        if (!values->read(stream)) {
            delete values;
            return false;
        }
        // The parent's name first: met here for the first time, it takes the next id.
        const u32 nParentId = FindObjectIdByName(names, parentName);
        const u32 nId = FindObjectIdByName(names, name);
        sink(nId, nParentId, values);
    }
    return true;
}

bool ReadBindChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, BIND_BYTES, "bind"))
        return false;
    loader.clearBinds();
    for (u32 i = 0; i < nCount; ++i) {
        const u32 nObject = stream.ReadUInt();
        const u32 nParent = stream.ReadUInt();
        const u32 nKind = stream.ReadUChar();
        loader.appendBind(nObject, nParent, nKind);
    }
    return !stream.HasOverrun();
}

} // namespace Core
