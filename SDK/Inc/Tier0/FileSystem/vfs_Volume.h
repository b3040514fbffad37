#pragma once
// A folder on disk as a container. A folder volume only mounts once it is
// ready, and nothing makes it ready, so content comes from packages only.
#include "Tier0/FileSystem/vfs_Container.h"

namespace Vfs {

class Volume : public Container
{
public:
    // 31 when the name exists, else adds an item of that kind (0).
    virtual u32 AddItem(const Utils::String& name, u32 kind);
    // 31 when missing, else deletes the item (0).
    virtual u32 RemoveItem(const Utils::String& name);
    // 31 when the old name is missing or the new one exists, else moves the item (0).
    virtual u32 RenameItem(const Utils::String& oldName, const Utils::String& newName);
    // Unused operations; each reports 31.
    virtual u32 Reserved1() { return RESULT_FAIL; }
    virtual u32 Reserved2() { return RESULT_FAIL; }
    virtual u32 Reserved3() { return RESULT_FAIL; }

protected:
    Volume() : Container(KIND_VOLUME) {}
};

class VolumeImpl : public Volume
{
public:
    // A volume for the folder, opened once.
    static VolumeImpl* Create(const Utils::String& rootPath);

    // 0 when ready; otherwise appends "/Content" to the root path and returns 31.
    u32 Open() override;
    void Close() override {}
    DataStream* OpenStream(const Utils::String&, Item*, u32) override { return nullptr; }
    // MD5, access time, change time and mode of the file under the root path.
    void GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out) override;

    const Utils::String& GetRootPath() const { return m_RootPath; }
    bool IsReady() const { return m_bReady; }

private:
    explicit VolumeImpl(const Utils::String& rootPath) : m_RootPath(rootPath) {}

    Utils::String m_RootPath;
    bool m_bReady = false;
};

} // namespace Vfs
