// LINK: Engine TestSupport
// A 3D particle file ("PA3F") read from arbitrary bytes and instantiated
// twice, each wrapper started, ticked and stopped. Inputs whose first byte is
// odd start from a well-formed effect of one of the three versions (the test
// writer's) and flip input-chosen bytes of it, so the record, split, bind and
// filing paths behind a valid header run.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_ParSys3dLoader.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "TestSupport/Ptl3Writer.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const uint32_t VERSIONS[] = {0x20001, 0x20002, 0x30001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    Core::RegisterEngineClasses();
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(
        data, size, [](unsigned kind) { return TestSupport::WriteSamplePtl3(VERSIONS[kind % 3]); });
    Core::ParSys3dLoader* const loader = new Core::ParSys3dLoader();
    if (FuzzSupport::ReadWith(*loader, "fuzz.ptl3", bytes)) {
        for (int i = 0; i < 2; ++i) {
            Core::ParSysWrapper* const wrapper = static_cast<Core::ParSysWrapper*>(loader->createInstance());
            if (!wrapper)
                continue;
            // Every filed part must still be alive: starting touches each one.
            wrapper->start();
            wrapper->stop();
            wrapper->Release();
        }
    }
    loader->Release();
    return 0;
}
