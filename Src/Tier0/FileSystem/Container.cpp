// Container base: item ownership and listing.
#include "Tier0/FileSystem/vfs_Container.h"

namespace Vfs {

Container::~Container()
{
    for (auto& entry : m_Items)
        delete entry.second;
    m_Items.clear();
}

void Container::ListItems(std::vector<Utils::String>& out) const
{
    if (!m_pMountedItems) {
        for (const auto& entry : m_Items)
            out.push_back(entry.first);
        return;
    }
    for (const auto& entry : *m_pMountedItems) {
        if (entry.second->m_pContainer == this)
            out.push_back(entry.first);
    }
}

} // namespace Vfs
