#include "Serializer/LevelRecords.h"

#include <vector>

#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_LegacyClassId.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {
constexpr u32 MIN_EXTRA_ENTRY_BYTES = 8; // an id (or a name's count) and a byte count
} // namespace

bool ReadLegacyLevelObjects(Vfs::DataStream& stream, CU::IObjectLoader& loader, NameToObjId& names,
                            bool bConvertObjectId)
{
    return ReadNamedObjects(stream, names, [&loader, bConvertObjectId](u32 nId, u32 nParentId, CU::IValueSet* values) {
        if (bConvertObjectId) {
            if (const u32* oldClass = values->find<u32>("ObjectID"))
                values->add("ClassID", ConvertLegacyClassId(*oldClass));
        }
        // A second record of a name keeps the first (the values are dropped).
        loader.addRecord(nId, Utils::String(), values);
        loader.setBind(nId, nParentId, CU::IObjectLoader::BIND_CHILD);
    });
}

bool ReadExtraBytesChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader, NameToObjId* names)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_EXTRA_ENTRY_BYTES, "extra-data entry"))
        return false;
    std::vector<u8> bytes;
    for (u32 i = 0; i < nCount; ++i) {
        u32 nId = CU::IObjectLoader::NO_OBJECT;
        if (names) {
            Utils::String name;
            if (!ReadStoredString(stream, name))
                return false;
            nId = FindObjectIdByName(*names, name);
        } else if (!ReadCount(stream, nId)) {
            return false;
        }
        u32 nSize = 0;
        if (!ReadCount(stream, nSize))
            return false;
        if (nSize > stream.GetRemaining()) {
            Utils::LogError("Loading level file [%s] failed, extra data of object [%u] counts %u bytes, %u are left.",
                            stream.GetName().c_str(), nId, nSize, stream.GetRemaining());
            return false;
        }
        CU::Component::CreateData* const record = loader.findRecord(nId);
        if (!record) {
            stream.Seek(nSize, 1);
            continue;
        }
        bytes.resize(nSize);
        if (nSize > 0 && stream.Read(bytes.data(), nSize) != nSize)
            return false;
        record->setExtraBytes(bytes.data(), nSize);
    }
    return true;
}

} // namespace Core
