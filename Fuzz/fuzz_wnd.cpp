// LINK: Engine TestSupport
// A window file ("FUIF") read from arbitrary bytes and instantiated twice.
// Inputs whose first byte is odd start from one of the test writer's
// well-formed window files (the current version or one of the eight legacy
// ones, chosen by the rest of that byte) and flip input-chosen bytes of it, so
// the chunk, record, link, layer and legacy conversion paths behind a valid
// header get exercised.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "TestSupport/WndFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::FuiLoader>(
        data, size, Core::RegisterEngineClasses,
        [](unsigned kind) {
            const unsigned version = kind % 9;
            return version == 8 ? TestSupport::WriteSampleWndFile()
                                : TestSupport::WriteSampleLegacyWndFile(0x10001 + version);
        },
        "fuzz.wnd", 2);
}
