// LINK: Engine TestSupport
// A window file ("FUIF") read from arbitrary bytes and instantiated twice.
// Inputs whose first byte is odd start from the test writer's well-formed
// window file and flip input-chosen bytes of it, so the chunk, record, link
// and layer paths behind a valid header get exercised.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

std::vector<uint8_t> MakeInput(const uint8_t* data, size_t size)
{
    if (!(data[0] & 1))
        return std::vector<uint8_t>(data + 1, data + size);
    const std::vector<unsigned char> seed = TestSupport::WriteSampleWndFile();
    std::vector<uint8_t> bytes(seed.begin(), seed.end());
    for (size_t i = 1; i + 1 < size; i += 2)
        bytes[data[i] * 7u % bytes.size()] ^= data[i + 1];
    if (size % 5 == 0)
        bytes.resize(bytes.size() - data[size - 1] % bytes.size()); // cut short
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    Core::RegisterEngineClasses();
    const std::vector<uint8_t> bytes = MakeInput(data, size);
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.wnd", bytes.data(), bytes.size());
    if (!stream)
        return 0;

    Core::FuiLoader* loader = new Core::FuiLoader();
    loader->setFileName("fuzz.wnd");
    loader->read(*stream);
    delete stream;
    for (int i = 0; i < 2; ++i) {
        if (CU::Component* root = loader->createInstance())
            root->Release();
    }
    loader->Release();
    return 0;
}
