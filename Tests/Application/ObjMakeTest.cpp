// objmake's compiler: a window source becomes a "FUIF" 0x20001 file whose
// records the engine's window reader takes, a material source a "MATF" file
// the engine's material loader reads back, and bad sources are refused with
// the reason.
#include <gtest/gtest.h>

#include <cstring>

#include "Engine/Runtime/core_Global.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "ObjMake.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const char* const GOOD = R"(<Window>
  <Record id="0" class="Core.FuiWindow">
    <String name="Name">w</String>
    <DimInt name="WinSize">300 200</DimInt>
  </Record>
  <Record id="7" class="Core.FuiView">
    <Vector2 name="Pos">1.5 -2</Vector2>
    <Colour name="Color">0.25 0.5 0.75 1</Colour>
    <U8 name="Small">0xff</U8>
    <I16 name="Signed">-32768</I16>
    <Bool name="Flag">true</Bool>
  </Record>
  <Bind object="7" parent="0" kind="child"/>
</Window>)";

uint32_t U32At(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t value = 0;
    memcpy(&value, bytes.data() + at, 4);
    return value;
}

bool Holds(const std::vector<unsigned char>& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

const char* const MATERIAL = R"(<Material effect="lit" flags="0x32" blend="add" twoSided="true" repeat="true">
  <Colour name="u_diffuseColor">1 0 1 0.5</Colour>
  <Float name="u_alphaRef"> 0.25 </Float>
  <Texture name="u_diffuseMap">textures/stone.tex</Texture>
  <Vector4 name="u_tint">-1 2.5 3 4</Vector4>
  <Panner>0.5 -0.25</Panner>
  <Rotator>0.5 0.5 3</Rotator>
</Material>)";

// The engine's material loader over the bytes, without a render device so
// texture parameters make no texture (their names are checked in the bytes).
Utils::RefPtr<Core::MaterialLoader> ReadMaterial(const std::vector<unsigned char>& bytes)
{
    Core::Root* const savedRoot = Core::__PTR_GLOBAL->pRoot;
    Core::__PTR_GLOBAL->pRoot = nullptr;
    Utils::RefPtr<Core::MaterialLoader> loader(new Core::MaterialLoader());
    u8* const copy = new u8[bytes.size()];
    memcpy(copy, bytes.data(), bytes.size());
    Vfs::DataStream* const stream = Vfs::DataStream::Create("made.mat", copy, u32(bytes.size()));
    const bool bRead = loader->read(*stream);
    delete stream;
    Core::__PTR_GLOBAL->pRoot = savedRoot;
    return bRead ? loader : Utils::RefPtr<Core::MaterialLoader>();
}

} // namespace

TEST(ObjMake, AWindowSourceBecomesAWindowFile)
{
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(ObjMake::Compile(GOOD, "good.wnd.xml", bytes, error)) << error;
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(0x46495546u, U32At(bytes, 0)); // "FUIF"
    EXPECT_EQ(0x20001u, U32At(bytes, 4));
    EXPECT_EQ(0x544E4F43u, U32At(bytes, 8)); // "CONT" first
    EXPECT_EQ(bytes.size(), 16u + U32At(bytes, 12) + 8u + U32At(bytes, 16 + U32At(bytes, 12) + 4));
    EXPECT_TRUE(Holds(bytes, "Core.FuiWindow"));
    EXPECT_TRUE(Holds(bytes, "WinSize"));
    // Vector2 "Pos": type 12 and the two floats.
    const float pos[2] = {1.5f, -2.0f};
    std::vector<unsigned char> stored(12);
    const uint32_t code = 12;
    memcpy(stored.data(), &code, 4);
    memcpy(stored.data() + 4, pos, 8);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end());
}

TEST(ObjMake, BadSourcesAreRefusedWithTheReason)
{
    const struct
    {
        const char* source;
        const char* reason;
    } CASES[] = {
        {"<Objects/>", "root element must be <Window> or <Material>"},
        {"not xml", "root element must be <Window> or <Material>"},
        {"<Window><Record id=\"0\"/></Window>", "has no class"},
        {"<Window><Record id=\"x\" class=\"A\"/></Window>", "is not an id"},
        {"<Window><Record id=\"1\" class=\"A\"/><Record id=\"1\" class=\"B\"/></Window>", "used twice"},
        {"<Window><Record id=\"1\" class=\"A\"><Vector2 name=\"P\">1</Vector2></Record></Window>", "needs 2 numbers"},
        {"<Window><Record id=\"1\" class=\"A\"><U8 name=\"P\">256</U8></Record></Window>", "unsigned number"},
        {"<Window><Record id=\"1\" class=\"A\"><I8 name=\"P\">-129</I8></Record></Window>", "signed number"},
        {"<Window><Record id=\"1\" class=\"A\"><Float name=\"P\">nan</Float></Record></Window>", "not a number"},
        {"<Window><Record id=\"1\" class=\"A\"><Bool name=\"P\">yes</Bool></Record></Window>", "not true or false"},
        {"<Window><Record id=\"1\" class=\"A\"><Blob name=\"P\">1</Blob></Record></Window>", "unknown value type Blob"},
        {"<Window><Record id=\"1\" class=\"A\"><String>x</String></Record></Window>", "has no name"},
        {"<Window><Record id=\"1\" class=\"A\"/><Bind object=\"1\" parent=\"2\"/></Window>", "does not exist"},
        {"<Window><Record id=\"1\" class=\"A\"/><Record id=\"2\" class=\"A\"/>"
         "<Bind object=\"1\" parent=\"2\" kind=\"sibling\"/></Window>", "is not child, component"},
        {"<Window><Thing/></Window>", "unknown element <Thing>"},
    };
    for (const auto& c : CASES) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(ObjMake::Compile(c.source, "bad.wnd.xml", bytes, error)) << c.source;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.source << " -> " << error;
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(ObjMake, AMaterialSourceBecomesAMaterialFileTheLoaderReads)
{
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(ObjMake::Compile(MATERIAL, "good.mat.xml", bytes, error)) << error;
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(0x4654414Du, U32At(bytes, 0)); // "MATF"
    EXPECT_EQ(0x300004u, U32At(bytes, 4));
    EXPECT_TRUE(Holds(bytes, std::string("textures/stone.tex") + '\0'));

    const Utils::RefPtr<Core::MaterialLoader> loader = ReadMaterial(bytes);
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->getEffectName(), "lit");
    EXPECT_EQ(loader->getEffectFlags(), 0x32u);
    EXPECT_EQ(loader->getBlendMode(), 3u);
    EXPECT_TRUE(loader->getCullMode());
    EXPECT_EQ(loader->getAddressMode(), 1u);

    const struct
    {
        const char* name;
        u32 type;
        std::vector<float> values;
    } PARAMS[] = {
        {"u_diffuseColor", Core::MaterialLoader::PARAM_COLOUR, {1, 0, 1, 0.5f}},
        {"u_alphaRef", Core::MaterialLoader::PARAM_FLOAT, {0.25f, 0, 0, 0}},
        {"u_diffuseMap", Core::MaterialLoader::PARAM_TEXTURE, {0, 0, 0, 0}},
        {"u_tint", Core::MaterialLoader::PARAM_VECTOR4, {-1, 2.5f, 3, 4}},
    };
    const std::vector<Core::MaterialLoader::SMatParam>& params = loader->getParameters();
    ASSERT_EQ(params.size(), sizeof(PARAMS) / sizeof(PARAMS[0])) << "in source order";
    for (size_t i = 0; i < params.size(); ++i) {
        EXPECT_EQ(params[i].m_Name, PARAMS[i].name);
        EXPECT_EQ(params[i].m_nType, PARAMS[i].type) << PARAMS[i].name;
        EXPECT_EQ(std::vector<float>(params[i].m_afValue, params[i].m_afValue + 4), PARAMS[i].values) << PARAMS[i].name;
    }
    const std::vector<Core::MaterialLoader::SMatAnim>& anims = loader->getAnimations();
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].m_nType, u32(Core::MaterialLoader::ANIM_PANNER));
    EXPECT_EQ(std::vector<float>(anims[0].m_afValue, anims[0].m_afValue + 2), std::vector<float>({0.5f, -0.25f}));
    EXPECT_EQ(anims[1].m_nType, u32(Core::MaterialLoader::ANIM_ROTATOR));
    EXPECT_EQ(std::vector<float>(anims[1].m_afValue, anims[1].m_afValue + 3), std::vector<float>({0.5f, 0.5f, 3}));

    // Only the effect is required: an opaque, one-sided, clamped material of no values.
    ASSERT_TRUE(ObjMake::Compile("<Material effect=\"unlit\"/>", "plain.mat.xml", bytes, error)) << error;
    const Utils::RefPtr<Core::MaterialLoader> plain = ReadMaterial(bytes);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getEffectName(), "unlit");
    EXPECT_EQ(plain->getEffectFlags(), 0u);
    EXPECT_EQ(plain->getBlendMode(), 0u);
    EXPECT_FALSE(plain->getCullMode());
    EXPECT_EQ(plain->getAddressMode(), 0u);
    EXPECT_TRUE(plain->getParameters().empty());
    EXPECT_TRUE(plain->getAnimations().empty());
}

TEST(ObjMake, BadMaterialSourcesAreRefusedWithTheReason)
{
    const struct
    {
        const char* source;
        const char* reason;
    } CASES[] = {
        {"<Material/>", "needs an effect name"},
        {"<Material effect=\"two words\"/>", "needs an effect name"},
        {"<Material effect=\"e\" flags=\"-1\"/>", "flag word"},
        {"<Material effect=\"e\" flags=\"0x100000000\"/>", "flag word"},
        {"<Material effect=\"e\" blend=\"5\"/>", "is not opaque, alphatest"},
        {"<Material effect=\"e\" twoSided=\"yes\"/>", "true or false"},
        {"<Material effect=\"e\" repeat=\"\"/>", "true or false"},
        {"<Material effect=\"e\"><Colour name=\"c\">1 0 1</Colour></Material>", "Colour \"c\": needs 4 numbers"},
        {"<Material effect=\"e\"><Vector4 name=\"v\">1 2 3 4 5</Vector4></Material>", "needs 4 numbers"},
        {"<Material effect=\"e\"><Float name=\"f\">inf</Float></Material>", "\"inf\" is not a number"},
        {"<Material effect=\"e\"><Float>1</Float></Material>", "a Float parameter has no name"},
        {"<Material effect=\"e\"><Texture name=\"t\"/></Material>", "needs one file name"},
        {"<Material effect=\"e\"><Texture name=\"t\">a.tex b.tex</Texture></Material>", "needs one file name"},
        {"<Material effect=\"e\"><Panner>1</Panner></Material>", "Panner: needs 2 numbers"},
        {"<Material effect=\"e\"><Rotator>0.5 0.5</Rotator></Material>", "Rotator: needs 3 numbers"},
        {"<Material effect=\"e\"><Sampler name=\"s\"/></Material>", "unknown element <Sampler>"},
    };
    for (const auto& c : CASES) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(ObjMake::Compile(c.source, "bad.mat.xml", bytes, error)) << c.source;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.source << " -> " << error;
        EXPECT_TRUE(bytes.empty());
    }
}
