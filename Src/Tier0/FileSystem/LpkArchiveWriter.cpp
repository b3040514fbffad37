#include "Tier0/FileSystem/vfs_LpkArchiveWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Tier0/Compression/util_Compress.h"
#include "Tier0/Compression/util_MD5.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"

namespace Vfs {

const char* const LpkArchiveWriter::LIST_FILE = "(listfile)";

namespace {

void PutU32(u8* at, u64 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = u8((value >> (8 * i)) & 0xFF);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool LpkArchiveWriter::AddFile(const std::string& name, const std::vector<u8>& data, std::string& error)
{
    // The reader's list ends at the first line shorter than 2 characters.
    if (name.size() < 2 || name.size() > MAX_NAME_LENGTH) {
        error = "name [" + name + "] must be 2 to 1023 characters long";
        return false;
    }
    if (name.find_first_of("\r\n") != std::string::npos || name.find('\0') != std::string::npos) {
        error = "name [" + name + "] holds a line break";
        return false;
    }
    if (SameName(name, LIST_FILE)) {
        error = "name [" + name + "] is reserved for the list of names";
        return false;
    }
    for (const File& file : m_Files)
        if (SameName(file.name, name)) {
            error = "name [" + name + "] is already in the archive as [" + file.name + "]";
            return false;
        }
    if (data.size() > 0xFFFFFFFFull) {
        error = "file [" + name + "] is larger than 4 GiB";
        return false;
    }
    m_Files.push_back(File{name, data});
    return true;
}

bool LpkArchiveWriter::Build(std::vector<u8>& out, std::string& error) const
{
    std::string listText;
    for (const File& file : m_Files)
        listText += file.name + "\n";
    const std::vector<u8> listData(listText.begin(), listText.end());

    std::vector<const std::string*> names;
    std::vector<const std::vector<u8>*> contents;
    for (const File& file : m_Files) {
        names.push_back(&file.name);
        contents.push_back(&file.data);
    }
    const std::string listName(LIST_FILE);
    names.push_back(&listName);
    contents.push_back(&listData);

    const u64 count = names.size();
    const u64 tableSize = count * LpkArchive::ENTRY_SIZE;
    out.assign(size_t(LpkArchive::HEADER_SIZE + tableSize), 0);
    for (u64 i = 0; i < count; ++i) {
        const std::vector<u8>& data = *contents[i];
        static const u8 nothing = 0;
        const u8* bytes = data.empty() ? &nothing : data.data();
        u32 storedSize = Utils::CompressBound(u32(data.size()));
        std::vector<u8> stored(storedSize);
        // Utils::Compress takes the zlib level plus one.
        if (!Utils::Compress(stored.data(), storedSize, bytes, u32(data.size()), m_nLevel + 1)) {
            error = "file [" + *names[i] + "] cannot be compressed";
            return false;
        }
        const u64 dataOffset = out.size();
        if (dataOffset + storedSize > 0xFFFFFFFFull) {
            error = "the archive would be larger than 4 GiB";
            return false;
        }
        u8* entry = out.data() + LpkArchive::HEADER_SIZE + i * LpkArchive::ENTRY_SIZE;
        PutU32(entry + 0, LpkArchive::HashName(names[i]->c_str(), LpkArchive::HASH_TYPE_A));
        PutU32(entry + 4, LpkArchive::HashName(names[i]->c_str(), LpkArchive::HASH_TYPE_B));
        PutU32(entry + 14, data.size());
        PutU32(entry + 18, storedSize);
        // Times (offsets 22 to 45) stay zero so that a build packs the same bytes every time.
        const std::string md5 = Utils::GetDataMD5(bytes, data.size());
        std::memcpy(entry + 46, md5.data(), std::min<size_t>(md5.size(), LpkArchive::MD5_LENGTH));
        PutU32(entry + 78, dataOffset);
        out.insert(out.end(), stored.begin(), stored.begin() + storedSize);
    }
    PutU32(out.data() + 0, LpkArchive::MAGIC);
    PutU32(out.data() + 8, out.size());
    PutU32(out.data() + 12, LpkArchive::HEADER_SIZE);
    PutU32(out.data() + 16, count);
    return true;
}

bool LpkArchiveWriter::WriteTo(const std::string& path, std::string& error) const
{
    std::vector<u8> bytes;
    if (!Build(bytes, error))
        return false;
    // Written beside the target and renamed, so a failed run never leaves half an archive.
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write [" + temporary + "]: " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write [" + path + "]: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Vfs
