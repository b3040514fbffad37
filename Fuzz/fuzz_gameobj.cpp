// LINK: Engine TestSupport
// A game-object file ("GOBF") read from arbitrary bytes and instantiated twice.
// Inputs whose first byte is odd start from a well-formed file of one of the
// six versions (the test writer's) and flip input-chosen bytes of it, so the
// chunk, record and bind paths behind a valid header get exercised.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "TestSupport/ObjFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const uint32_t VERSIONS[] = {0x10001, 0x10002, 0x10003, 0x10004, 0x10005, 0x20001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::GameObjLoader>(
        data, size, Core::RegisterEngineClasses,
        [](unsigned kind) { return TestSupport::WriteSampleObjFile(VERSIONS[kind % 6]); }, "fuzz.obj", 2);
}
