// "LPK2" archive writer for fixtures.
#include "TestSupport/LpkWriter.h"

#include <zlib.h>

#include <stdexcept>
#include <utility>

#include "TestSupport/TempFolders.h"
#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace TestSupport {

namespace {

typedef std::vector<unsigned char> Bytes;

void PutU32(Bytes& out, size_t at, unsigned long value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

void PutU64(Bytes& out, size_t at, unsigned long long value)
{
    for (int i = 0; i < 8; ++i)
        out[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

Bytes Deflate(const Bytes& data, int level)
{
    uLongf length = compressBound(uLong(data.size()));
    Bytes out(length);
    const int result = compress2(out.data(), &length, data.data(), uLong(data.size()),
                                 level);
    if (result != Z_OK)
        throw std::runtime_error("LpkWriter: compress2 failed");
    out.resize(length);
    return out;
}

void WriteTableEntry(Bytes& out, size_t at, const LpkEntry& entry, size_t storedSize, size_t dataOffset)
{
    const char* name = entry.name.c_str();
    PutU32(out, at + 0, Vfs::LpkArchive::HashName(name, Vfs::LpkArchive::HASH_TYPE_A));
    PutU32(out, at + 4, Vfs::LpkArchive::HashName(name, Vfs::LpkArchive::HASH_TYPE_B));
    PutU32(out, at + 8, 0);
    out[at + 12] = entry.byte12;
    out[at + 13] = entry.notAFile ? 1 : 0;
    PutU32(out, at + 14, entry.data.size());
    PutU32(out, at + 18, storedSize);
    PutU64(out, at + 22, entry.time1);
    PutU64(out, at + 30, entry.time2);
    PutU64(out, at + 38, entry.time3);
    const std::string md5 = Utils::GetDataMD5(entry.data.data(), entry.data.size());
    std::copy(md5.begin(), md5.end(), out.begin() + long(at + 46));
    PutU32(out, at + 78, dataOffset);
}

} // namespace

void LpkWriter::AddFile(const std::string& name, const std::vector<unsigned char>& bytes, bool compress)
{
    LpkEntry entry;
    entry.name = name;
    entry.data = bytes;
    entry.level = compress ? Z_DEFAULT_COMPRESSION : Z_NO_COMPRESSION;
    AddEntry(entry);
}

void LpkWriter::AddFile(const std::string& name, const std::string& text, bool compress)
{
    AddFile(name, Bytes(text.begin(), text.end()), compress);
}

void LpkWriter::AddEntry(const LpkEntry& entry)
{
    m_Entries.push_back(entry);
}

void LpkWriter::AddEntry(LpkEntry&& entry)
{
    m_Entries.push_back(std::move(entry));
}

std::vector<unsigned char> LpkWriter::Build() const
{
    std::vector<const LpkEntry*> entries;
    for (const LpkEntry& entry : m_Entries)
        entries.push_back(&entry);
    LpkEntry list;
    if (m_bWithListFile) {
        std::string text = m_ListFile;
        if (!m_bCustomListFile) {
            for (const LpkEntry& entry : m_Entries) {
                if (entry.listed)
                    text += entry.name + "\n";
            }
        }
        list.name = Vfs::LpkPackage::LIST_FILE;
        list.data.assign(text.begin(), text.end());
        entries.push_back(&list);
    }

    std::vector<Bytes> stored;
    size_t total = HEADER_SIZE + entries.size() * ENTRY_SIZE;
    for (const LpkEntry* entry : entries) {
        stored.push_back(Deflate(entry->data, entry->level));
        total += stored.back().size();
    }
    if (total > 0xFFFFFFFFul)
        throw std::runtime_error("LpkWriter: archive larger than 4 GiB");

    Bytes out(HEADER_SIZE + entries.size() * ENTRY_SIZE);
    out.reserve(total);
    PutU32(out, 0, Vfs::LpkArchive::MAGIC);
    PutU32(out, 4, 0);
    PutU32(out, 8, total);
    PutU32(out, 12, HEADER_SIZE);
    PutU32(out, 16, entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        WriteTableEntry(out, EntryOffset(unsigned(i)), *entries[i], stored[i].size(), out.size());
        out.insert(out.end(), stored[i].begin(), stored[i].end());
    }
    return out;
}

void LpkWriter::WriteTo(const std::string& path) const
{
    WriteFile(path, Build());
}

namespace {

unsigned EntryField(const std::vector<unsigned char>& archive, unsigned index, unsigned field)
{
    const size_t at = size_t(LpkWriter::EntryOffset(index)) + field;
    if (at + 4 > archive.size())
        throw std::out_of_range("LpkWriter: no such entry");
    return unsigned(archive[at]) | unsigned(archive[at + 1]) << 8 | unsigned(archive[at + 2]) << 16 |
           unsigned(archive[at + 3]) << 24;
}

} // namespace

unsigned LpkDataOffset(const std::vector<unsigned char>& archive, unsigned index)
{
    return EntryField(archive, index, 78);
}

unsigned LpkStoredSize(const std::vector<unsigned char>& archive, unsigned index)
{
    return EntryField(archive, index, 18);
}

void MountTestFiles(const std::map<std::string, std::vector<unsigned char>>& files)
{
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    LpkWriter writer;
    for (const auto& file : files)
        writer.AddFile(file.first, file.second);
    const std::string path = BundleFolder() + "/test.lpk";
    writer.WriteTo(path);
    if (fileSystem->Mount(new Vfs::LpkPackage(path)) != 0)
        throw std::runtime_error("MountTestFiles: the test archive did not mount");
}

void MountTestFiles(const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::vector<unsigned char>> bytes;
    for (const auto& file : files)
        bytes[file.first].assign(file.second.begin(), file.second.end());
    MountTestFiles(bytes);
}

} // namespace TestSupport
