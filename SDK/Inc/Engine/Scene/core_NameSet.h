#pragma once
// The named controls of a window: an ordered map from name to component that
// does not own its entries. Nodes that are filed here keep a link to the set,
// so renaming or removing them keeps the set in step.
#include <map>

#include "Tier0/Utils/util_String.h"

namespace CU {
class Component;
}

namespace Core {

class NameSet
{
public:
    typedef std::map<Utils::String, CU::Component*> Entries;

    NameSet() = default;
    virtual ~NameSet() = default;
    NameSet(const NameSet&) = delete;
    NameSet& operator=(const NameSet&) = delete;

    // Refuses (false) a name that is present already.
    bool Add(const Utils::String& name, CU::Component* component);
    // Erases the entry of that name; a name that is not there is ignored.
    void Remove(const Utils::String& name);
    // Erases the entry only when it files this component (a same-named
    // control entered since keeps its entry); true when one was erased.
    bool Remove(const Utils::String& name, const CU::Component* component);
    // Moves the entry to the new name; false (nothing changed) when the old
    // name is missing or the new one present.
    bool Rename(const Utils::String& oldName, const Utils::String& newName);
    // Whether Rename with these names would succeed.
    bool CanRename(const Utils::String& oldName, const Utils::String& newName) const;

    // The component filed under the name, or null.
    CU::Component* Find(const Utils::String& name) const;
    const Entries& GetEntries() const { return m_Entries; }
    size_t GetCount() const { return m_Entries.size(); }

private:
    Entries m_Entries; // ascending byte order of the names
};

} // namespace Core
