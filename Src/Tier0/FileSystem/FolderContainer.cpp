#include "Tier0/FileSystem/vfs_FolderContainer.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vfs {

namespace fs = std::filesystem;

bool IsSafeRelativeName(const Utils::String& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == Utils::String::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

FolderContainer* FolderContainer::Create(const Utils::String& rootPath)
{
    return new FolderContainer(rootPath);
}

u32 FolderContainer::Open()
{
    std::error_code error;
    fs::recursive_directory_iterator it(fs::path(m_RootPath.c_str()), fs::directory_options::skip_permission_denied, error);
    if (error) {
        Utils::LogError("Folder [%s] cannot be read: %s", m_RootPath.c_str(), error.message().c_str());
        return 31;
    }
    u32 nIndex = 0;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        const Utils::String name(it->path().lexically_relative(fs::path(m_RootPath.c_str())).generic_string());
        if (!IsSafeRelativeName(name) || m_Items.count(name))
            continue;
        const bool bFolder = it->is_directory(error);
        if (!bFolder && !it->is_regular_file(error))
            continue;
        m_Items[name] = new Item(this, bFolder ? Item::KIND_FOLDER : Item::KIND_FILE, nIndex++);
    }
    return 0;
}

DataStream* FolderContainer::OpenStream(const Utils::String& name, Item*, u32)
{
    if (!IsSafeRelativeName(name)) {
        Utils::LogError("Folder [%s]: refused file name [%s] (absolute or leaving the folder).", m_RootPath.c_str(),
                        name.c_str());
        return nullptr;
    }
    const fs::path path = fs::path(m_RootPath.c_str()) / fs::path(name.c_str());
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    file.seekg(0, std::ios::end);
    const std::streamoff nSize = file.tellg();
    if (nSize <= 0 || u64(nSize) > std::numeric_limits<u32>::max())
        return nullptr;
    file.seekg(0, std::ios::beg);
    u8* const buffer = new u8[size_t(nSize)];
    if (!file.read(reinterpret_cast<char*>(buffer), nSize)) {
        delete[] buffer;
        return nullptr;
    }
    return DataStream::Create(name, buffer, u32(nSize));
}

void FolderContainer::GetItemInfo(const Utils::String&, Item*, ItemInfo& out)
{
    out = ItemInfo();
}

} // namespace Vfs
