// Folder volumes.
#include <sys/stat.h>

#include <cstdio>

#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_Volume.h"

namespace Vfs {

u32 Volume::AddItem(const Utils::String& name, u32 kind)
{
    ItemMap& items = ActiveItems();
    if (items.count(name))
        return RESULT_FAIL;
    items[name] = new Item(this, kind, 0);
    return RESULT_OK;
}

u32 Volume::RemoveItem(const Utils::String& name)
{
    ItemMap& items = ActiveItems();
    const auto found = items.find(name);
    if (found == items.end() || found->second->m_pContainer != this)
        return RESULT_FAIL;
    delete found->second;
    items.erase(found);
    return RESULT_OK;
}

u32 Volume::RenameItem(const Utils::String& oldName, const Utils::String& newName)
{
    ItemMap& items = ActiveItems();
    const auto found = items.find(oldName);
    if (found == items.end() || found->second->m_pContainer != this || items.count(newName))
        return RESULT_FAIL;
    Item* const item = found->second;
    items.erase(found);
    items[newName] = item;
    return RESULT_OK;
}

VolumeImpl* VolumeImpl::Create(const Utils::String& rootPath)
{
    VolumeImpl* volume = new VolumeImpl(rootPath);
    volume->Open();
    return volume;
}

u32 VolumeImpl::Open()
{
    if (m_bReady)
        return RESULT_OK;
    if (m_RootPath.empty() || m_RootPath.back() != '/')
        m_RootPath += "/";
    m_RootPath += "Content";
    return RESULT_FAIL;
}

void VolumeImpl::GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out)
{
    out = ItemInfo();
    if (!IsSafeRelativeName(name))
        return;
    const Utils::String path = m_RootPath + "/" + name;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    out.m_Md5 = Utils::GetFileMD5(file);
    struct stat status;
    if (fstat(fileno(file), &status) == 0) {
        out.m_nTime1 = u64(status.st_atime);
        out.m_nTime2 = u64(status.st_ctime);
        out.m_nTime3 = u64(status.st_mode);
    }
    fclose(file);
}

} // namespace Vfs
