// Material files: what each version stores, what the loader derives from it,
// how a built material takes the values, and damaged files refused.
#include <cstring>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "RenderFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/MatfWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

using namespace RenderTest;
using Core::MaterialLoader;
using TestSupport::MatfAnim;
using TestSupport::MatfFile;
using TestSupport::MatfParam;

namespace {

// "lit" has every kind of material uniform a file sets; with flag 0x10 its
// "u_uvTM" is a panner, with 0x20 a rotator.
std::map<std::string, std::string> ShaderFiles()
{
    const std::string params = TransformParams() + Param("u_diffuseColor", 80, 4) + Param("u_lightingPower", 80, 0) +
                               Param("u_diffuseMap", 80, 5) + Param("u_uvTM", 80, 6) + Param("u_tint", 80, 3);
    const std::string library = "<lib>\n" + LibraryEffect("lit", LibraryTechnique("lighting", params)) +
                                LibraryEffect("error", LibraryTechnique("lighting", TransformParams())) + "</lib>\n";
    const std::string lit = Effect(Technique(
        "lighting",
        "uniform vec4 u_diffuseColor; uniform float u_lightingPower; uniform sampler2D u_diffuseMap; uniform mat4 u_uvTM;"
        " uniform vec4 u_tint;",
        "gl_FragColor = u_diffuseColor * u_lightingPower * u_tint * texture2D(u_diffuseMap, (u_uvTM * vec4(v_uv, 0.0, "
        "1.0)).xy);",
        "<u_diffuseColor/><u_lightingPower/><u_diffuseMap IsSampler=\"1\"/><u_uvTM/><u_tint/>"));
    return {{"shaders/es_shaderlib.xml", library}, {"shaders/es_lit.shader", lit}, {"shaders/es_error.shader", ErrorEffect()}};
}

MatfParam FloatValue(const std::string& name, float value)
{
    MatfParam param;
    param.name = name;
    param.type = 0;
    param.values[0] = value;
    return param;
}

MatfParam FourValues(const std::string& name, uint32_t type, float a, float b, float c, float d)
{
    MatfParam param;
    param.name = name;
    param.type = type;
    param.values[0] = a;
    param.values[1] = b;
    param.values[2] = c;
    param.values[3] = d;
    return param;
}

MatfAnim Anim(uint32_t type, float a, float b, float c = 0.0f)
{
    MatfAnim anim;
    anim.type = type;
    anim.values[0] = a;
    anim.values[1] = b;
    anim.values[2] = c;
    return anim;
}

class MaterialFileTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_Handlers.AddEngineHandlers();
        Mount({});
    }

    TestSupport::ScopedFileHandlers m_Handlers;

    // The shader library and the given files in one mounted archive.
    void Mount(const std::map<std::string, std::vector<unsigned char>>& files)
    {
        std::map<std::string, std::vector<unsigned char>> all = files;
        for (const auto& file : ShaderFiles())
            all[file.first].assign(file.second.begin(), file.second.end());
        TestSupport::MountTestFiles(all);
        m_pPipeline->Initialize();
    }

    static Utils::RefPtr<MaterialLoader> Read(const std::vector<unsigned char>& bytes)
    {
        Utils::RefPtr<MaterialLoader> loader(new MaterialLoader());
        loader->setFileName("materials/test.mat");
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("materials/test.mat", copy, u32(bytes.size()));
        loader->read(*stream);
        delete stream;
        return loader;
    }

    static Utils::RefPtr<Core::Material> Build(MaterialLoader& loader)
    {
        return Utils::RefPtr<Core::Material>(static_cast<Core::Material*>(loader.createInstance()));
    }

    static std::vector<std::string> Names(const MaterialLoader& loader)
    {
        std::vector<std::string> names;
        for (const MaterialLoader::SMatParam& param : loader.getParameters())
            names.push_back(param.m_Name.c_str());
        return names;
    }

    template <class T> static T* ParameterOf(Core::Material& material, const char* name)
    {
        return dynamic_cast<T*>(material.GetParameter(name));
    }
};

TEST_F(MaterialFileTest, LightingFlagAddsThePowerInVersion2And3ButNotInVersion4)
{
    MatfFile file;
    file.effect = "lit";
    file.flags = 0x2;
    file.anims = {Anim(1, 0.5f, 0.25f)};

    file.version = 0x300002;
    Utils::RefPtr<MaterialLoader> fixed = Read(TestSupport::WriteMatf(file));
    ASSERT_EQ(1u, fixed->getParameters().size());
    EXPECT_EQ("u_lightingPower", std::string(fixed->getParameters()[0].m_Name.c_str()));
    EXPECT_EQ(0u, fixed->getParameters()[0].m_nType);
    EXPECT_EQ(1.0f, fixed->getParameters()[0].m_afValue[0]);
    EXPECT_EQ(1u, fixed->getAddressMode()); // the animated texture repeats
    ASSERT_EQ(1u, fixed->getAnimations().size());

    Utils::RefPtr<Core::Material> material = Build(*fixed);
    ASSERT_NE(nullptr, ParameterOf<Core::Parameter_UserDataFloat>(*material, "u_lightingPower"));
    EXPECT_EQ(1.0f, ParameterOf<Core::Parameter_UserDataFloat>(*material, "u_lightingPower")->m_Value);
    EXPECT_EQ(1u, material->GetAddressMode());

    file.version = 0x300004;
    Utils::RefPtr<MaterialLoader> chunked = Read(TestSupport::WriteMatf(file));
    EXPECT_TRUE(chunked->getParameters().empty());
    EXPECT_EQ(0u, chunked->getAddressMode()); // chunked files store their own
    EXPECT_EQ("lit", std::string(chunked->getEffectName().c_str()));
    EXPECT_EQ(0x2u, chunked->getEffectFlags());

    file.version = 0x300003;
    EXPECT_EQ(std::vector<std::string>{"u_lightingPower"}, Names(*Read(TestSupport::WriteMatf(file))));
}

TEST_F(MaterialFileTest, Version2AnimationTypeDecidesTheAddressMode)
{
    const struct
    {
        uint32_t type;
        u32 address;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 0}};
    for (const auto& entry : cases) {
        MatfFile file;
        file.version = 0x300002;
        file.effect = "lit";
        file.anims = {Anim(entry.type, 1.0f, 2.0f, 3.0f)};
        EXPECT_EQ(entry.address, Read(TestSupport::WriteMatf(file))->getAddressMode()) << entry.type;
    }
}

TEST_F(MaterialFileTest, ValuesReachTheBuiltMaterialByName)
{
    MatfFile file;
    file.effect = "lit";
    file.flags = 0x10; // a panner
    file.blendMode = 2;
    file.cull = true;
    file.addressMode = 1;
    file.params = {FourValues("u_diffuseColor", 4, 0.25f, 0.5f, 0.75f, 1.0f), FourValues("u_tint", 3, 1, 2, 3, 4),
                   FloatValue("u_lightingPower", 2.5f), FloatValue("u_notInTheEffect", 9.0f),
                   FourValues("u_tint", 1, 0, 0, 0, 0)}; // a two-component value carries nothing
    file.anims = {Anim(1, 0.5f, 0.25f), Anim(1, 2.0f, 3.0f)};
    Utils::RefPtr<MaterialLoader> loader = Read(TestSupport::WriteMatf(file));
    ASSERT_EQ(5u, loader->getParameters().size());
    ASSERT_EQ(2u, loader->getAnimations().size());

    Utils::RefPtr<Core::Material> material = Build(*loader);
    EXPECT_EQ(2u, material->GetBlendMode());
    EXPECT_TRUE(material->IsTwoSided());
    EXPECT_EQ(0x10u, material->GetEffectFlags());
    EXPECT_EQ(1u, material->GetAddressMode());
    EXPECT_EQ(Math::ColourValue(0.25f, 0.5f, 0.75f, 1.0f), material->getColor());
    EXPECT_EQ(Math::Vector4(1, 2, 3, 4), ParameterOf<Core::Parameter_UserDataVector4>(*material, "u_tint")->m_Value);
    EXPECT_EQ(2.5f, ParameterOf<Core::Parameter_UserDataFloat>(*material, "u_lightingPower")->m_Value);
    // Both animations apply in order: the second one's speeds stay.
    Core::Parameter_UVPanner* panner = ParameterOf<Core::Parameter_UVPanner>(*material, "u_uvTM");
    ASSERT_NE(nullptr, panner);
    EXPECT_EQ(2.0f, panner->m_fSpeedU);
    EXPECT_EQ(3.0f, panner->m_fSpeedV);

    // The caller's flag word joins the file's.
    loader->setLoadParam(0x1);
    EXPECT_EQ(0x11u, Build(*loader)->GetEffectFlags());
}

TEST_F(MaterialFileTest, UVAnimationOfTheOtherKindIsSkipped)
{
    // A rotator record on an effect that made a panner (and the reverse) would
    // write past the object; it is skipped with a logged line.
    const struct
    {
        u32 flags;
        uint32_t type;
    } cases[] = {{0x10, 2}, {0x20, 1}, {0x0, 1}};
    for (const auto& entry : cases) {
        MatfFile file;
        file.effect = "lit";
        file.flags = entry.flags;
        file.anims = {Anim(entry.type, 7.0f, 8.0f, 9.0f)};
        TestSupport::LogCapture log;
        Utils::RefPtr<Core::Material> material = Build(*Read(TestSupport::WriteMatf(file)));
        if (auto* panner = ParameterOf<Core::Parameter_UVPanner>(*material, "u_uvTM")) {
            EXPECT_EQ(0.0f, panner->m_fSpeedU);
            EXPECT_TRUE(log.contains("does not match")) << entry.flags;
        } else if (auto* rotator = ParameterOf<Core::Parameter_UVRotator>(*material, "u_uvTM")) {
            EXPECT_EQ(0.5f, rotator->m_fCenterU);
            EXPECT_EQ(0.0f, rotator->m_fSpeed);
            EXPECT_TRUE(log.contains("does not match")) << entry.flags;
        } else {
            EXPECT_EQ(nullptr, material->GetParameter("u_uvTM")); // no UV flag: nothing to animate
        }
    }

    MatfFile rotating;
    rotating.effect = "lit";
    rotating.flags = 0x20;
    rotating.anims = {Anim(2, 0.25f, 0.75f, 1.5f)};
    Utils::RefPtr<Core::Material> material = Build(*Read(TestSupport::WriteMatf(rotating)));
    Core::Parameter_UVRotator* rotator = ParameterOf<Core::Parameter_UVRotator>(*material, "u_uvTM");
    ASSERT_NE(nullptr, rotator);
    EXPECT_EQ(0.25f, rotator->m_fCenterU);
    EXPECT_EQ(0.75f, rotator->m_fCenterV);
    EXPECT_EQ(1.5f, rotator->m_fSpeed);
}

TEST_F(MaterialFileTest, ChunksOfOtherTagsAreSkippedAndRepeatedListsReplace)
{
    MatfFile file;
    file.effect = "lit";
    file.params = {FloatValue("u_lightingPower", 3.0f)};
    file.anims = {Anim(1, 1.0f, 1.0f), Anim(2, 0.1f, 0.2f, 0.3f)};
    file.chunksBeforeParams = {{TestSupport::ChunkTag("XTRA"), std::vector<unsigned char>(13, 0xFF)}};
    file.secondAnms = true; // the same records reversed
    Utils::RefPtr<MaterialLoader> loader = Read(TestSupport::WriteMatf(file));
    EXPECT_EQ(std::vector<std::string>{"u_lightingPower"}, Names(*loader));
    ASSERT_EQ(2u, loader->getAnimations().size());
    EXPECT_EQ(2u, loader->getAnimations()[0].m_nType);
    EXPECT_EQ(1u, loader->getAnimations()[1].m_nType);
}

TEST_F(MaterialFileTest, Version1DerivesFlagsAndParameters)
{
    TestSupport::MatfVersion1 file;
    file.effectFile = "fx/lit.v2.fx";
    file.blendMode = 1;
    file.textures[5] = "env.tex";
    Utils::RefPtr<MaterialLoader> loader = Read(TestSupport::WriteMatfVersion1(file));
    EXPECT_EQ("fx/lit.v2", std::string(loader->getEffectName().c_str()));
    EXPECT_EQ(0x5u, loader->getEffectFlags());
    EXPECT_EQ((std::vector<std::string>{"u_alphamaskValue", "u_diffuseColor", "u_specularParam", "reflection_map",
                                        "u_reflectionPower"}),
              Names(*loader));
    const std::vector<MaterialLoader::SMatParam>& params = loader->getParameters();
    EXPECT_EQ(0.5f, params[0].m_afValue[0]);
    EXPECT_EQ(0.4f, params[1].m_afValue[3]);
    EXPECT_EQ(0.9f, params[2].m_afValue[3]); // the 9th float, not the 8th
    EXPECT_EQ(5u, params[3].m_nType);
    EXPECT_FLOAT_EQ(0.3f, params[4].m_afValue[0]);

    file.blendMode = 0;
    file.textures[0] = "diffuse.tex";
    file.textures[2] = "light.tex";
    file.textures[5] = "";
    loader = Read(TestSupport::WriteMatfVersion1(file));
    EXPECT_EQ(0x2u, loader->getEffectFlags());
    EXPECT_EQ((std::vector<std::string>{"u_diffuseColor", "u_specularParam", "u_diffuseMap", "u_lightingMap",
                                        "u_lightingPower"}),
              Names(*loader));
    EXPECT_EQ(0u, loader->getAddressMode());
}

TEST_F(MaterialFileTest, DamagedFilesAreRefusedWithALoggedLine)
{
    MatfFile good;
    good.effect = "lit";
    good.flags = 0x2;
    good.params = {FloatValue("u_lightingPower", 3.0f)};
    good.anims = {Anim(1, 1.0f, 1.0f)};
    const std::vector<unsigned char> chunked = TestSupport::WriteMatf(good);
    good.version = 0x300002;
    const std::vector<unsigned char> fixed = TestSupport::WriteMatf(good);
    TestSupport::MatfVersion1 counted;
    counted.paramCount = 1;

    // "PRMS" sits after "SETS" (8 + 8 + 4 + 4 + 4 + 4 + 4 + 1 + 4 bytes): its count.
    std::vector<unsigned char> hugeCount = chunked;
    const size_t prmsCount = 8 + 8 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 8;
    hugeCount[prmsCount + 3] = 0x40;
    std::vector<unsigned char> cut = fixed;
    cut.resize(fixed.size() - 3); // inside the animation record

    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"count beyond the bytes left", hugeCount},
        {"cut inside a record", cut},
        {"version 1 with parameters", TestSupport::WriteMatfVersion1(counted)},
    };
    for (const auto& entry : cases) {
        TestSupport::LogCapture log;
        Utils::RefPtr<MaterialLoader> loader = Read(entry.bytes);
        EXPECT_TRUE(log.contains("not a valid Material file")) << entry.what;
        EXPECT_TRUE(loader->getParameters().empty()) << entry.what;
        EXPECT_TRUE(loader->getEffectName().empty()) << entry.what;
        Utils::RefPtr<Core::Material> material = Build(*loader); // still builds, from nothing
        EXPECT_NE(nullptr, material.get()) << entry.what;
    }

    // Another magic or version reads nothing, quietly.
    std::vector<unsigned char> otherVersion = chunked;
    otherVersion[4] = 0x05;
    TestSupport::LogCapture log;
    EXPECT_TRUE(Read(otherVersion)->getEffectName().empty());
    EXPECT_FALSE(log.contains("Material"));
}

TEST_F(MaterialFileTest, LoadThroughTheRegistryPassesTheCallersFlags)
{
    MatfFile file;
    file.effect = "lit";
    Mount({{"materials/lit.mat", TestSupport::WriteMatf(file)}});
    Utils::RefPtr<Core::Material> plain(Core::Material::Load("materials/lit.mat", 0));
    Utils::RefPtr<Core::Material> skinned(Core::Material::Load("materials/lit.mat", 0x200));
    ASSERT_TRUE(plain && skinned);
    EXPECT_EQ("materials/lit.mat", std::string(plain->GetName().c_str()));
    EXPECT_EQ(0u, plain->GetEffectFlags());
    EXPECT_EQ(0x200u, skinned->GetEffectFlags());
    EXPECT_NE(plain->GetEffectSlot(), skinned->GetEffectSlot());

    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Core::Material::Load("materials/missing.mat", 0));
    EXPECT_TRUE(log.contains("does not exist"));
}

} // namespace
