// LINK: Engine TestSupport
// A 3D level file ("BMAP") read from arbitrary bytes and instantiated twice.
// Inputs whose first byte is odd start from a well-formed level of one of the
// three versions (the test writer's) and flip input-chosen bytes of it, so the
// chunk, converter and light paths behind a valid header run.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_Level3DLoader.h"
#include "TestSupport/LevelFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const uint32_t VERSIONS[] = {0x10001, 0x10002, 0x20001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::Level3DLoader>(
        data, size, Core::RegisterEngineClasses,
        [](unsigned kind) { return TestSupport::WriteSampleLevel3D(VERSIONS[kind % 3]); }, "fuzz.bmap", 2);
}
