// LINK: Tier0 TestSupport
// Opens arbitrary bytes as a packed archive, reads every entry, then mounts it
// and opens every listed name through the file system. Half the inputs are raw
// bytes; the other half build a well-formed archive from the input and then
// damage it at input-chosen places, so inflate and the list file get exercised.
#include "FuzzSupport.h"
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport/LpkWriter.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace {


void ReadEveryEntry(const char* path)
{
    Vfs::LpkArchive archive;
    if (archive.Open(path) != 0)
        return;
    const u32 count = archive.GetEntryCount() < 256 ? archive.GetEntryCount() : 256;
    for (u32 i = 0; i < count; ++i) {
        const i64 unpacked = archive.GetEntryValue(Vfs::LpkArchive::INFO_UNPACKED_SIZE, int(i));
        for (int kind = 0; kind < 12; ++kind) {
            archive.GetEntryValue(kind, int(i));
            archive.GetEntryTime(kind, int(i));
        }
        archive.GetEntryMd5(int(i));
        if (unpacked < 0)
            continue;
        std::vector<u8> out(size_t(unpacked) + 1);
        archive.ReadEntry(int(i), out.data(), u32(unpacked));
    }
}

void MountAndOpen(const char* path)
{
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->Mount(new Vfs::LpkPackage(path));
    std::vector<Utils::String> names;
    fileSystem->ListItems(names);
    for (const Utils::String& name : names) {
        Vfs::DataStream* stream = fileSystem->CreateDataReader(name);
        if (stream)
            stream->ReadUInt();
        fileSystem->CloseDataReader(stream);
    }
    fileSystem->UnmountAll();
}

// Entries from slices of the input, then up to four (offset, xor) damages from its tail.
std::vector<u8> BuildDamagedArchive(const uint8_t* data, size_t size)
{
    const size_t damageBytes = size >= 12 ? 12 : 0;
    const size_t payload = size - damageBytes;
    const unsigned count = data[0] % 4 + 1;
    TestSupport::LpkWriter writer;
    size_t at = 1;
    for (unsigned i = 0; i < count; ++i) {
        const size_t end = i + 1 == count ? payload : std::min(payload, at + (payload - at) / (count - i));
        std::vector<unsigned char> bytes(data + std::min(at, payload), data + std::max(end, std::min(at, payload)));
        writer.AddFile("file" + std::to_string(i), bytes, (data[0] >> 4) & 1);
        at = end;
    }
    std::vector<u8> archive = writer.Build();
    for (size_t d = payload; d + 3 <= size; d += 3) {
        const size_t offset = (size_t(data[d]) | size_t(data[d + 1]) << 8) % archive.size();
        archive[offset] ^= data[d + 2];
    }
    return archive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        FuzzSupport::InstallAssertHandler();
        ready = true;
    }
    if (size < 2)
        return 0;
    std::vector<u8> bytes;
    if (data[0] & 1) {
        bytes = BuildDamagedArchive(data + 1, size - 1);
    } else {
        bytes.assign(data + 1, data + size);
        // Half the raw inputs get the magic for free so the search reaches the table.
        if (bytes.size() >= 5 && (bytes[4] & 1))
            memcpy(bytes.data(), "LPK2", 4);
    }

    const int file = memfd_create("fuzz.lpk", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    if (!bytes.empty() && write(file, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        close(file);
        return 0;
    }
    char path[64];
    snprintf(path, sizeof(path), "/proc/self/fd/%d", file);
    ReadEveryEntry(path);
    MountAndOpen(path);
    close(file);
    return 0;
}
