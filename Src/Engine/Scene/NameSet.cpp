#include "Engine/Scene/core_NameSet.h"

namespace Core {

bool NameSet::Add(const Utils::String& name, CU::Component* component)
{
    return m_Entries.insert(Entries::value_type(name, component)).second;
}

void NameSet::Remove(const Utils::String& name)
{
    m_Entries.erase(name);
}

bool NameSet::Remove(const Utils::String& name, const CU::Component* component)
{
    const Entries::iterator it = m_Entries.find(name);
    if (it == m_Entries.end() || it->second != component)
        return false;
    m_Entries.erase(it);
    return true;
}

bool NameSet::CanRename(const Utils::String& oldName, const Utils::String& newName) const
{
    return m_Entries.count(oldName) != 0 && m_Entries.count(newName) == 0;
}

bool NameSet::Rename(const Utils::String& oldName, const Utils::String& newName)
{
    if (!CanRename(oldName, newName))
        return false;
    const Entries::iterator it = m_Entries.find(oldName);
    CU::Component* const component = it->second;
    m_Entries.erase(it);
    m_Entries.insert(Entries::value_type(newName, component));
    return true;
}

CU::Component* NameSet::Find(const Utils::String& name) const
{
    const Entries::const_iterator it = m_Entries.find(name);
    return it != m_Entries.end() ? it->second : nullptr;
}

} // namespace Core
