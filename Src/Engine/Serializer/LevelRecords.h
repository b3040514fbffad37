#pragma once
// Chunk readers the two level formats share.
#include "Tier0/Utils/util_Types.h"

namespace Vfs {
class DataStream;
}
namespace CU {
class IObjectLoader;
}

namespace Core {

struct NameToObjId;

// Older "CONT": u32 count, then per object parent name, object name, value
// set; each becomes a classless record bound as a child of its parent. With
// bConvertObjectId an old class number "ObjectID" gives "ClassID". False on damage.
bool ReadLegacyLevelObjects(Vfs::DataStream& stream, CU::IObjectLoader& loader, NameToObjId& names,
                            bool bConvertObjectId);

// "EXTA": u32 count, then per entry an object (its name with names, else its
// u32 id), u32 byte count n and n bytes. The bytes go to the record of that
// object when it was read before; otherwise they are skipped. A byte count
// past the end stops the chunk (false).
bool ReadExtraBytesChunk(Vfs::DataStream& stream, CU::IObjectLoader& loader, NameToObjId* names);

} // namespace Core
