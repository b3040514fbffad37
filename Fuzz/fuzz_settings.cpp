// Settings files in every form. The first byte picks how the rest is wrapped:
// as the whole file (plain XML or any header), as the compressed entry list of
// the current "SETF" version, or as the compressed XML of the older versions, so
// the fuzzer reaches the inner readers without having to find valid zlib data.
#include "FuzzSupport.h"
#include <cstring>
#include <vector>

#include "Tier0/Compression/util_Compress.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"

namespace {


void AppendWord(std::vector<u8>& out, u32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(u8(value >> shift));
}

// The payload compressed behind a "SETF" header of the version.
std::vector<u8> Wrap(u32 version, const u8* payload, u32 size)
{
    u32 packedSize = Utils::CompressBound(size);
    std::vector<u8> packed(packedSize > 0 ? packedSize : 1);
    if (!Utils::Compress(packed.data(), packedSize, payload, size, 10))
        packedSize = 0;
    std::vector<u8> file;
    AppendWord(file, Utils::SettingsFileHeader::MAGIC);
    AppendWord(file, version);
    AppendWord(file, size);
    AppendWord(file, packedSize);
    file.insert(file.end(), packed.begin(), packed.begin() + packedSize);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0 || size > (1u << 20))
        return 0;
    const u8* payload = data + 1;
    const u32 payloadSize = u32(size - 1);
    std::vector<u8> file;
    switch (data[0] % 4) {
    case 0: file.assign(payload, payload + payloadSize); break;
    case 1: file = Wrap(Utils::SettingsFileHeader::VERSION_ENTRIES, payload, payloadSize); break;
    case 2: file = Wrap(Utils::SettingsFileHeader::VERSION_XML_1, payload, payloadSize); break;
    default: file = Wrap(Utils::SettingsFileHeader::VERSION_XML_2, payload, payloadSize); break;
    }

    Utils::Settings store;
    store.setFileName("fuzz.dat");
    Utils::DataBlob* blob = Utils::DataBlob::Create(file.data(), unsigned(file.size()), true);
    if (store.LoadFromBlob(blob) == RESULT_OK) {
        for (const auto& entry : store.GetEntries()) {
            store.GetBool(entry.first, false);
            store.GetUInt(entry.first, 0);
            store.GetInt64(entry.first, 0);
        }
    }
    blob->Release();
    return 0;
}
