// LINK: Engine TestSupport
// A 2D skeleton file ("ske2", XML) read from arbitrary bytes and built into a
// skeleton (nothing is mounted: attachments, keyframe files and particle files
// are all missing, so the reading of bones, animations and notifies and the
// building from them are what is exercised). Inputs whose first byte is odd
// start from the test writer's sample file and flip input-chosen bytes of it.
#include "FuzzSupport.h"

#include <vector>

#include "Component/cu_Component.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_Ske2dLoader.h"
#include "TestSupport/XmlContentWriters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::Ske2dLoader>(
        data, size, Core::RegisterFileHandlers,
        [](unsigned) { return TestSupport::WriteSke2(TestSupport::SampleSke2()); }, "fuzz.ske2", 1);
}
