#pragma once
// Writes "LPK2" packed archives: the 20-byte header, the table of 82-byte
// entries keyed by the two name hashes, one zlib stream per entry, and the
// "(listfile)" entry naming every file. The archive packer and the build use it.
#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Vfs {

class LpkArchiveWriter
{
public:
    // zlib levels 1 (fastest) to 9 (smallest).
    explicit LpkArchiveWriter(int level = 9) : m_nLevel(level) {}

    // False (with the reason in error) for a name the list file cannot carry:
    // empty, shorter than 2 or longer than 1023 characters, holding a line
    // break, or already added (names match without regard to ASCII case).
    bool AddFile(const std::string& name, const std::vector<u8>& data, std::string& error);

    // The whole archive; false when it would pass 4 GiB or a stream cannot be made.
    bool Build(std::vector<u8>& out, std::string& error) const;
    // Builds and writes the file; false (with the reason) on any failure.
    bool WriteTo(const std::string& path, std::string& error) const;

    size_t GetFileCount() const { return m_Files.size(); }

    static const char* const LIST_FILE; // "(listfile)"
    static const u32 MAX_NAME_LENGTH = 1023;

private:
    struct File
    {
        std::string name;
        std::vector<u8> data;
    };

    std::vector<File> m_Files;
    int m_nLevel;
};

} // namespace Vfs
