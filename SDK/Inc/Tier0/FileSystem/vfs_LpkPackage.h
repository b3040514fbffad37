#pragma once
// A packed archive as a container: its names come from the archive's
// "(listfile)" entry.
#include "Tier0/FileSystem/vfs_Container.h"

namespace Vfs {

class LpkArchive;

class LpkPackage : public Package
{
public:
    explicit LpkPackage(const Utils::String& path) : m_Path(path) {}
    ~LpkPackage() override;

    // Logs and returns 31 when the archive cannot be opened.
    u32 Open() override;
    void Close() override;
    DataStream* OpenStream(const Utils::String& name, Item* item, u32 mode) override;
    void GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out) override;

    const Utils::String& GetPath() const { return m_Path; }
    bool IsOpened() const { return m_bOpened; }

    static const char* const LIST_FILE; // "(listfile)"
    // The names of a list file's text: LF or CR LF lines, ending at the text's
    // end or at the first line shorter than 2 characters.
    static void ParseListFile(const char* text, size_t length, std::vector<Utils::String>& out);

private:
    void LoadListFile();

    Utils::String m_Path;
    bool m_bOpened = false;
    LpkArchive* m_pArchive = nullptr;
};

} // namespace Vfs
