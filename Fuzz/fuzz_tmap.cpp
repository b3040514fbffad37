// LINK: Engine TestSupport
// A tiled-map file ("TILF") read from arbitrary bytes and instantiated twice.
// Inputs whose first byte is odd start from a well-formed map of one of the
// three versions (the test writer's) and flip input-chosen bytes of it, so the
// chunk, extra-data, converter and layer paths behind a valid header run.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_Level2DLoader.h"
#include "TestSupport/LevelFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const uint32_t VERSIONS[] = {0x10002, 0x10003, 0x20001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::Level2DLoader>(
        data, size, Core::RegisterEngineClasses,
        [](unsigned kind) { return TestSupport::WriteSampleTiledMap(VERSIONS[kind % 3]); }, "fuzz.tmap", 2);
}
