#pragma once
// The engine's one flat name space of content files. Containers (the bundle's
// packed archives) are mounted into it; a file opens by its exact name as an
// in-memory stream and is closed through the file system again. At most one
// stream per name is open at a time.
#include <vector>

#include "Tier0/Platform/util_Thread.h"
#include "Tier0/FileSystem/vfs_Container.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace Vfs {

class FileSystem
{
public:
    // Told about every container mounted while it is set.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void OnContainerMounted(Container* container) = 0;
    };

    // Mode that file handlers pass by default; packages ignore it.
    static const u32 DEFAULT_MODE = 4;

    static FileSystem* getInstance();

    // Mounts every ".lpk" directly in the bundle folder, once (until UnmountAll).
    // The archives are taken in byte-wise order of their file names; the first wins a clash.
    void MountBundlePackages();
    // Same, appending the full path of every archive that mounted.
    void MountBundlePackages(std::vector<Utils::String>& mounted);
    // Takes ownership; a container whose Open fails is deleted. 0 when mounted,
    // 31 when refused (null, already mounted, or its Open failed).
    u32 Mount(Container* container);
    // Deletes every item and container; open streams stay open.
    void UnmountAll();
    // UnmountAll, and frees the streams that are still open (engine shutdown).
    void Shutdown();

    // Null (with a logged line) when the name is open already, unknown or not a file;
    // null without a line when the container cannot produce it.
    DataStream* CreateDataReader(const Utils::String& name, u32 mode = DEFAULT_MODE);
    // Frees the stream when it is the one registered under its name; null is ignored.
    void CloseDataReader(DataStream* stream);

    // Appends every known name, in name order.
    void ListItems(std::vector<Utils::String>& out) const;
    // The item of an exact name, or null.
    Item* FindItem(const Utils::String& name) const;
    bool IsStreamOpen(const Utils::String& name);

    // Turns on a log line for every stream opened and closed ("-vfslog").
    void SetLogEnabled(bool enabled) { m_bLogEnabled = enabled; }
    bool IsLogEnabled() const { return m_bLogEnabled; }
    // Sets the log flag when the launch arguments hold "-vfslog".
    void ApplyLaunchArguments(const std::vector<Utils::String>& arguments);

    // Not owned. Containers mounted before it is set are not reported to it.
    void SetDelegate(Delegate* delegate) { m_pDelegate = delegate; }
    Delegate* GetDelegate() const { return m_pDelegate; }

    bool IsBundleMounted() const { return m_bBundleMounted; }
    const std::vector<Container*>& GetContainers() const { return m_Containers; }

private:
    FileSystem() = default;
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    void MergeItems(Container* container);

    bool m_bBundleMounted = false;
    bool m_bLogEnabled = false;
    std::vector<Container*> m_Containers;
    ItemMap m_Items;
    std::map<Utils::String, DataStream*> m_OpenStreams;
    Utils::Mutex m_Lock; // guards m_OpenStreams
    Delegate* m_pDelegate = nullptr;
};

} // namespace Vfs
