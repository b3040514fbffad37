// LINK: Engine TestSupport
// A chunked sprite file ("SPRT") read from arbitrary bytes and built twice
// (nothing is mounted: the named images are missing, so the chunk, animation
// and notify paths are what is exercised). Inputs whose first byte is odd
// start from a well-formed file (the test writer's) and flip input-chosen
// bytes of it.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_SpriteLoader.h"
#include "TestSupport/SprtWriter.h"

namespace {

std::vector<unsigned char> Sample(unsigned nKind)
{
    TestSupport::SprtAnim walk;
    walk.name = "walk";
    walk.interval = 0.25f;
    walk.frames = {{"a.tex", {0.1f, 0.2f}}, {"b.tex", {0.3f, 0.4f}}};
    TestSupport::SprtAnim empty;
    empty.name = nKind % 2 ? "walk" : "empty"; // a repeated name, or no frames
    TestSupport::SprtNotify sound;
    sound.anim = "walk";
    sound.sound = "s.wav";
    TestSupport::SprtNotify native;
    native.type = 2;
    native.anim = "nowhere";
    TestSupport::SprtNotify other;
    other.type = 7;
    return TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("base.tex", 0.5f, 0.5f)},
                                               {"XTRA", {1, 2, 3}},
                                               {"ANMS", TestSupport::SprtAnims({walk, empty})},
                                               {"NOT2", TestSupport::SprtNotifies({sound, other, native})},
                                               {"ANMS", TestSupport::SprtAnims({walk})}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::SpriteLoader>(data, size, Core::RegisterEngineClasses, Sample, "fuzz.sprt", 2);
}
