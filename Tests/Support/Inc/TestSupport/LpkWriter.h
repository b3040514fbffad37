#pragma once
// Builds "LPK2" packed archives for tests: header, hashed entry table, zlib
// entries with their MD5, and the "(listfile)" naming every file.
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// One entry as it will be stored.
struct LpkEntry
{
    LpkEntry() : level(-1), notAFile(false), listed(true), byte12(0), time1(0), time2(0), time3(0) {}

    std::string name;                // archive name (hashed; listed as written)
    std::vector<unsigned char> data; // unpacked bytes
    int level;                       // zlib level: -1 default, 1 fastest, 0 stored blocks (still a zlib stream)
    bool notAFile;                   // sets the not-a-file flag (a folder name)
    bool listed;                     // named in the list file
    unsigned char byte12;            // entry byte 12, passed on as information
    unsigned long long time1;        // the three 64-bit time fields
    unsigned long long time2;
    unsigned long long time3;
};

class LpkWriter
{
public:
    // compress false stores the bytes at zlib level 0.
    void AddFile(const std::string& name, const std::vector<unsigned char>& bytes, bool compress = true);
    void AddFile(const std::string& name, const std::string& text, bool compress = true);
    void AddEntry(const LpkEntry& entry);
    void AddEntry(LpkEntry&& entry);

    // Replaces the generated list file text (the names of the listed entries, LF-separated).
    void SetListFileText(const std::string& text) { m_ListFile = text; m_bCustomListFile = true; }
    // Leaves the list file out of the archive.
    void OmitListFile() { m_bWithListFile = false; }

    // The archive bytes: header, table, data; the data bound is the file size.
    std::vector<unsigned char> Build() const;
    void WriteTo(const std::string& path) const;

    // Where the fields of the built archive lie, for tests that damage them.
    static const unsigned HEADER_SIZE = 20;
    static const unsigned ENTRY_SIZE = 82;
    // The table follows the header; entries keep the order they were added in,
    // the list file (when written) last.
    static unsigned EntryOffset(unsigned index) { return HEADER_SIZE + index * ENTRY_SIZE; }

private:
    std::vector<LpkEntry> m_Entries;
    std::string m_ListFile;
    bool m_bCustomListFile = false;
    bool m_bWithListFile = true;
};

// Unmounts everything, writes the files as one archive "test.lpk" in the bundle
// folder and mounts it, so that Vfs::FileSystem::CreateDataReader finds each file.
void MountTestFiles(const std::map<std::string, std::vector<unsigned char>>& files);
void MountTestFiles(const std::map<std::string, std::string>& files);

// The data offset (entry offset 78) and stored size (entry offset 18) of an
// entry of a built archive.
unsigned LpkDataOffset(const std::vector<unsigned char>& archive, unsigned index);
unsigned LpkStoredSize(const std::vector<unsigned char>& archive, unsigned index);

} // namespace TestSupport
