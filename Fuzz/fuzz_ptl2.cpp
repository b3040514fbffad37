// LINK: Engine TestSupport
// A 2D particle file ("ptl2", XML) read from arbitrary bytes and built into a
// particle system (no device runs: the particle image comes back empty, so the
// reading of the settings and the quota are what is exercised). Inputs whose
// first byte is odd start from the test writer's sample file and flip
// input-chosen bytes of it.
#include "FuzzSupport.h"

#include <vector>

#include "Component/cu_Component.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_ParSys2dLoader.h"
#include "TestSupport/XmlContentWriters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::ParSys2dLoader>(
        data, size, Core::RegisterFileHandlers,
        [](unsigned) { return TestSupport::WritePtl2(TestSupport::SamplePtl2()); }, "fuzz.ptl2", 1);
}
