// LINK: Engine TestSupport
// A material file ("MATF") read from arbitrary bytes and built into a material
// twice with two flag words (no render device: no textures, the error effect).
// Inputs whose first byte is odd start from a well-formed file of one of the
// four versions (the test writer's) and flip input-chosen bytes of it, so the
// records behind a valid header get exercised.
#include "FuzzSupport.h"

#include <vector>

#include "Engine/Render/core_Material.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "TestSupport/MatfWriter.h"

namespace {

std::vector<unsigned char> Sample(unsigned nKind)
{
    if (nKind % 4 == 0) {
        TestSupport::MatfVersion1 file;
        file.blendMode = 1;
        file.textures[0] = "a.tex";
        file.textures[2] = "b.tex";
        file.textures[5] = "c.tex";
        return TestSupport::WriteMatfVersion1(file);
    }
    TestSupport::MatfFile file;
    file.version = 0x300001 + nKind % 4;
    file.effect = "lit";
    file.flags = 0x12;
    TestSupport::MatfParam colour;
    colour.name = "u_diffuseColor";
    colour.type = 4;
    TestSupport::MatfParam texture;
    texture.name = "u_diffuseMap";
    texture.type = 5;
    texture.texture = "t.tex";
    file.params = {colour, texture};
    TestSupport::MatfAnim panner;
    panner.type = 1;
    TestSupport::MatfAnim rotator;
    rotator.type = 2;
    file.anims = {panner, rotator};
    return TestSupport::WriteMatf(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> input = FuzzSupport::InputOrMutatedSample(data, size, Sample);
    Core::MaterialLoader* loader = new Core::MaterialLoader();
    if (!FuzzSupport::ReadWith(*loader, "fuzz.mat", input)) {
        loader->Release();
        return 0;
    }
    for (const u32 flags : {0u, 0x30u}) {
        loader->setLoadParam(flags);
        CU::Component* material = loader->createInstance();
        if (material)
            material->Release();
    }
    loader->Release();
    return 0;
}
