#pragma once
// Base of everything the file system mounts: a package (packed archive) or a
// folder volume. A container fills its own item map when it opens; mounting
// moves those items into the file system's name space.
#include <vector>

#include "Tier0/FileSystem/vfs_Item.h"

namespace Vfs {

class DataStream;

class Container
{
public:
    enum Kind : u32 { KIND_PACKAGE = 0, KIND_VOLUME = 1 };

    // Deletes the items still in the container's own map.
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // 0 on success; anything else and the file system deletes the container.
    virtual u32 Open() = 0;
    virtual void Close() = 0;
    // The whole file as a new stream, or null.
    virtual DataStream* OpenStream(const Utils::String& name, Item* item, u32 mode) = 0;
    virtual void GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out) = 0;

    // Before mounting: the names of the container's own items; after mounting:
    // the names of the file system's items that this container provides.
    void ListItems(std::vector<Utils::String>& out) const;

    u32 GetKind() const { return m_nKind; }
    bool IsMounted() const { return m_pMountedItems != nullptr; }

    // The file system's side of mounting.
    ItemMap& GetOwnItems() { return m_Items; }
    void SetMountedItems(ItemMap* items) { m_pMountedItems = items; }

protected:
    explicit Container(u32 kind) : m_nKind(kind) {}

    // The map that names live in now: the file system's once mounted, else our own.
    ItemMap& ActiveItems() { return m_pMountedItems ? *m_pMountedItems : m_Items; }
    const ItemMap& ActiveItems() const { return m_pMountedItems ? *m_pMountedItems : m_Items; }

    u32 m_nKind;
    ItemMap m_Items;                    // own items, emptied when mounted
    ItemMap* m_pMountedItems = nullptr; // the file system's items once mounted
};

// Read-only containers made from packed archives.
class Package : public Container
{
protected:
    Package() : Container(KIND_PACKAGE) {}
};

} // namespace Vfs
