#pragma once
// A plain folder on disk mounted as a container: every file below it, named by
// its path relative to the folder with "/" separators ("core/white.tex"), and
// its sub-folders as folder items. Files are read whole when opened. Used by
// tools and loose-content set-ups; the game's bundle is packed archives.
#include "Tier0/FileSystem/vfs_Container.h"

namespace Vfs {

// Names stay below the root: not empty, not absolute, no ".." segment.
bool IsSafeRelativeName(const Utils::String& name);

class FolderContainer : public Container
{
public:
    static FolderContainer* Create(const Utils::String& rootPath);

    // Lists the folder (31 when it cannot be read).
    u32 Open() override;
    void Close() override {}
    // Null for unsafe names, missing files, files of 4 GB or more, and empty files.
    DataStream* OpenStream(const Utils::String& name, Item* item, u32 mode) override;
    void GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out) override;

    const Utils::String& GetRootPath() const { return m_RootPath; }

private:
    explicit FolderContainer(const Utils::String& rootPath) : Container(KIND_VOLUME), m_RootPath(rootPath) {}

    Utils::String m_RootPath;
};

} // namespace Vfs
