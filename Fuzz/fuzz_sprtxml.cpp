// LINK: Engine TestSupport
// An XML sprite file read from arbitrary bytes and built (nothing is
// mounted, so the element paths are what is exercised). Inputs whose first
// byte is odd start from a well-formed document of either version (the test
// writer's) and flip input-chosen bytes of it.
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
    walk.frames = {{"a.tex", {}}, {"b.tex", {}}};
    TestSupport::SprtAnim idle;
    idle.name = "idle";
    idle.writeInterval = false;
    idle.frames = {{"c.tex", {}}};
    TestSupport::SprtXmlItem base;
    base.baseImage = "base.tex";
    base.anchorText = "0.25,0.75";
    TestSupport::SprtXmlItem first;
    first.kind = TestSupport::SprtXmlItem::ANIMATION;
    first.anim = walk;
    TestSupport::SprtXmlItem second = first;
    second.anim = idle;
    return TestSupport::WriteSprtXml(nKind % 2 ? "268435457" : "268435458", {first, base, second});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::SpriteLoader>(data, size, Core::RegisterEngineClasses, Sample, "fuzz.sprt", 1);
}
