#pragma once
// One name of the file system's name space and the information a container
// reports about it.
#include <map>

#include "Tier0/Utils/util_String.h"

namespace Vfs {

class Container;

struct Item
{
    enum Kind : u32 { KIND_FILE = 0, KIND_FOLDER = 1 };

    Item(Container* container, u32 kind, u32 index) : m_pContainer(container), m_nKind(kind), m_nIndex(index) {}

    Container* m_pContainer; // container that holds the file (not owned)
    u32 m_nKind;             // KIND_FILE, or KIND_FOLDER for a name that is not a file
    u32 m_nIndex;            // entry index inside the container
};

// Names in byte-wise order.
typedef std::map<Utils::String, Item*> ItemMap;

struct ItemInfo
{
    ItemInfo() : m_nReserved0(0), m_nReserved1(0), m_nTime1(0), m_nTime2(0), m_nTime3(0) {}

    u32 m_nReserved0;   // always 0
    u32 m_nReserved1;   // always 0
    Utils::String m_Md5; // MD5 of the content as 32 hexadecimal characters, or empty
    u64 m_nTime1;       // package: time field 1; folder file: last access time
    u64 m_nTime2;       // package: time field 2; folder file: last status change time
    u64 m_nTime3;       // package: time field 3; folder file: mode bits
};

} // namespace Vfs
