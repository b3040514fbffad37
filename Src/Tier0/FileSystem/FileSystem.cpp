// The merged name space and the registry of open streams.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace Vfs {

namespace {

// Regular files named "*.lpk" directly in the folder, in byte-wise name order.
std::vector<Utils::String> ListPackageFiles(const Utils::String& folder)
{
    std::vector<Utils::String> paths;
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return paths;
    while (const dirent* entry = readdir(directory)) {
        const Utils::String name(entry->d_name);
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".lpk") != 0)
            continue;
        const Utils::String path = folder + "/" + name;
        struct stat status;
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            paths.push_back(path);
    }
    closedir(directory);
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

FileSystem* FileSystem::getInstance()
{
    static FileSystem instance;
    return &instance;
}

FileSystem::~FileSystem()
{
    Shutdown();
}

void FileSystem::MountBundlePackages()
{
    std::vector<Utils::String> mounted;
    MountBundlePackages(mounted);
}

void FileSystem::MountBundlePackages(std::vector<Utils::String>& mounted)
{
    if (m_bBundleMounted)
        return;
    for (const Utils::String& path : ListPackageFiles(Utils::GetBundleFolder())) {
        if (Mount(new LpkPackage(path)) == RESULT_OK)
            mounted.push_back(path);
    }
    m_bBundleMounted = true;
}

u32 FileSystem::Mount(Container* container)
{
    if (!container)
        return RESULT_FAIL;
    if (std::find(m_Containers.begin(), m_Containers.end(), container) != m_Containers.end())
        return RESULT_FAIL;
    if (container->Open() != RESULT_OK) {
        delete container;
        return RESULT_FAIL;
    }
    container->SetMountedItems(&m_Items);
    m_Containers.push_back(container);
    MergeItems(container);
    if (m_pDelegate)
        m_pDelegate->OnContainerMounted(container);
    return RESULT_OK;
}

void FileSystem::MergeItems(Container* container)
{
    ItemMap& own = container->GetOwnItems();
    for (auto& entry : own) {
        // The first mounted container keeps a name; a later one's item is dropped.
        if (!m_Items.emplace(entry.first, entry.second).second)
            delete entry.second;
    }
    own.clear();
}

void FileSystem::UnmountAll()
{
    for (auto& entry : m_Items)
        delete entry.second;
    m_Items.clear();
    for (Container* container : m_Containers) {
        container->Close();
        delete container;
    }
    m_Containers.clear();
    m_bBundleMounted = false;
}

void FileSystem::Shutdown()
{
    UnmountAll();
    Utils::ScopedLock lock(m_Lock);
    for (auto& entry : m_OpenStreams)
        delete entry.second;
    m_OpenStreams.clear();
}

DataStream* FileSystem::CreateDataReader(const Utils::String& name, u32 mode)
{
    if (IsStreamOpen(name)) {
        Utils::Log("CreateDataReader [%s] : Stream [%s] allready opened.", name.c_str(), name.c_str());
        return nullptr;
    }
    const auto found = m_Items.find(name);
    if (found == m_Items.end()) {
        Utils::Log("CreateDataReader [%s] : Open Stream Error.", name.c_str());
        return nullptr;
    }
    Item* const item = found->second;
    if (item->m_nKind != Item::KIND_FILE) {
        Utils::Log("CreateDataReader [%s] : Not a file.", name.c_str());
        return nullptr;
    }
    DataStream* stream = item->m_pContainer->OpenStream(name, item, mode);
    if (!stream)
        return nullptr;

    // Another thread may have opened the same name meanwhile: the test and the
    // registration are one step, and the loser's stream is dropped.
    {
        Utils::ScopedLock lock(m_Lock);
        if (m_OpenStreams.emplace(name, stream).second) {
            if (m_bLogEnabled)
                Utils::Log("CreateDataReader [%s] : opened, %u bytes.", name.c_str(), stream->GetSize());
            return stream;
        }
    }
    delete stream;
    Utils::Log("CreateDataReader [%s] : Stream [%s] allready opened.", name.c_str(), name.c_str());
    return nullptr;
}

void FileSystem::CloseDataReader(DataStream* stream)
{
    if (!stream)
        return;
    Utils::ScopedLock lock(m_Lock);
    const auto found = m_OpenStreams.find(stream->GetName());
    // Only the stream registered under the name is ours to free.
    if (found == m_OpenStreams.end() || found->second != stream)
        return;
    if (m_bLogEnabled)
        Utils::Log("CloseDataReader [%s] : closed.", found->first.c_str());
    m_OpenStreams.erase(found);
    delete stream;
}

bool FileSystem::IsStreamOpen(const Utils::String& name)
{
    Utils::ScopedLock lock(m_Lock);
    return m_OpenStreams.count(name) != 0;
}

void FileSystem::ListItems(std::vector<Utils::String>& out) const
{
    for (const auto& entry : m_Items)
        out.push_back(entry.first);
}

Item* FileSystem::FindItem(const Utils::String& name) const
{
    const auto found = m_Items.find(name);
    return found == m_Items.end() ? nullptr : found->second;
}

void FileSystem::ApplyLaunchArguments(const std::vector<Utils::String>& arguments)
{
    if (std::find(arguments.begin(), arguments.end(), Utils::String("-vfslog")) != arguments.end())
        SetLogEnabled(true);
}

} // namespace Vfs
