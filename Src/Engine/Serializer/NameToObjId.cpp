#include "Engine/Serializer/core_NameToObjId.h"

namespace Core {

NameToObjId::NameToObjId(const Utils::String& rootName)
{
    m_Ids[rootName] = 0;
    m_nNextId = 1;
}

u32 FindObjectIdByName(NameToObjId& names, const Utils::String& name)
{
    if (name.empty())
        return NameToObjId::NO_OBJECT;
    const std::pair<std::map<Utils::String, u32>::iterator, bool> entry = names.m_Ids.insert(std::make_pair(name, names.m_nNextId));
    if (entry.second)
        ++names.m_nNextId;
    return entry.first->second;
}

} // namespace Core
