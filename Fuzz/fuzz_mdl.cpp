// LINK: Engine TestSupport
// A model file ("MDLF") read from arbitrary bytes and instantiated (nothing is
// mounted: the named geometry, animation, material and dummy files are all
// missing, so the reader's chunk and record paths are what is exercised).
// Inputs whose first byte is odd start from a well-formed file of one of the
// three versions (the test writer's) and flip input-chosen bytes of it.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_ModelLoader.h"
#include "TestSupport/MdlfWriter.h"

namespace {

std::vector<unsigned char> Sample(unsigned nKind)
{
    const std::vector<TestSupport::MdlfAnim> anims = {{"walk", "a.anm", 0.0f, 1.0f, 1.0f}, {"run", "", 1.0f, 2.0f, 2.0f}};
    if (nKind % 3 == 0)
        return TestSupport::WriteMdlfVersion1("m.geo", {{"a.mat", "b.mat"}, {}}, anims);
    TestSupport::MdlfNotify sound;
    sound.anim = "walk";
    sound.sound = "s.wav";
    TestSupport::MdlfNotify native;
    native.type = 2;
    native.anim = "run";
    TestSupport::MdlfNotify other;
    other.type = 3;
    const std::string data = "a.anm";
    const bool bVersion2 = nKind % 3 == 2;
    return TestSupport::WriteMdlf(
        bVersion2 ? 0x200002 : 0x200001,
        {{"GEOM", TestSupport::MdlfGeom("m.geo")},
         {"MATS", TestSupport::MdlfMaterials({{"a.mat"}, {"b.mat", "c.mat"}})},
         {"ANMS", TestSupport::MdlfAnims(anims, bVersion2 ? &data : nullptr)},
         {"DUMM", TestSupport::MdlfDummies({{"hand", "root", "d.mdl"}, {"back", "root", "e.ptl3"}})},
         {"NOTI", TestSupport::MdlfNotifies({sound, other, native}, false)},
         {"NOT2", TestSupport::MdlfNotifies({sound}, true)},
         {"BBI1", TestSupport::MdlfBillboards({TestSupport::MdlfBillboard()})}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::ModelLoader>(data, size, Core::RegisterFileHandlers, Sample, "fuzz.mdl", 1);
}
