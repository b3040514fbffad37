#pragma once
// Object names to object ids, for the older versions of the object-bearing
// formats, which address objects by name: the root's name is id 0 and every
// new name takes the next id. The empty name stands for no object.
#include <map>

#include "Tier0/Utils/util_String.h"

namespace Core {

struct NameToObjId
{
    static constexpr u32 NO_OBJECT = 0xFFFFFFFF;

    // The root's name under id 0; the next id is 1.
    explicit NameToObjId(const Utils::String& rootName);

    std::map<Utils::String, u32> m_Ids; // byte-wise, case-sensitive
    u32 m_nNextId = 0;
};

// The name's id, giving a new name the next id; "" gives NO_OBJECT.
u32 FindObjectIdByName(NameToObjId& names, const Utils::String& name);

} // namespace Core
