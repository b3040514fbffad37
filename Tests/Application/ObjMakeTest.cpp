// objmake's compiler: a window source becomes a "FUIF" 0x20001 file whose
// records the engine's window reader takes, a material source a "MATF" file
// the engine's material loader reads back, object, map and sprite sources
// the very bytes the fixture writers lay out for the same content, and bad
// sources are refused with the reason.
#include <gtest/gtest.h>

#include <cstring>

#include "Engine/Runtime/core_Global.h"
#include "Engine/Serializer/core_MaterialLoader.h"
#include "ObjMake.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/SprtWriter.h"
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
        {"<Objects/>", "root element must be <Window>, <Object>, <TiledMap>, <Material> or <Sprite>"},
        {"not xml", "root element must be <Window>, <Object>, <TiledMap>, <Material> or <Sprite>"},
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
        {"<Window><Record id=\"1\" class=\"Core.CutSceneTrack\"><U32 name=\"TargetId\">7</U32></Record></Window>",
         "\"TargetId\" 7 names no other record"},
        {"<Window><Record id=\"1\" class=\"Core.CutSceneTrack\"><U32 name=\"TargetId\">1</U32></Record></Window>",
         "\"TargetId\" 1 names no other record"},
        {"<Window><Record id=\"1\" class=\"A\"/><Record id=\"2\" class=\"Core.CutSceneTrack\">"
         "<I32 name=\"TargetId\">1</I32></Record></Window>", "\"TargetId\" must be a U32"},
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

namespace {

const uint32_t VT_VECTOR2 = 12, VT_VECTOR3 = 13, VT_POINT_FLOAT = 26, VT_DIM_FLOAT = 24;

// A small game object: two nodes, a sprite and a collider bound to them, a
// component on the root; binds given on the records and apart, in that order.
const char* const OBJECT = R"(<Object>
  <Record id="0" class="Core.GameObject"><String name="Name">hero</String></Record>
  <Record id="1" class="Vozurur.Player" parent="0" bind="component"/>
  <Record id="2" class="Core.Node" parent="0">
    <String name="Name">all</String>
    <Vector3 name="Scale">2 2 1</Vector3>
  </Record>
  <Record id="3" class="Core.Sprite" parent="2" bind="component">
    <String name="FileName">role/hero.sprt</String>
  </Record>
  <Record id="5" class="Core.ColliderBox2D">
    <Bool name="IsTrigger">true</Bool>
    <PointFloat name="Center">0.5 0</PointFloat>
    <DimFloat name="Size">20 44</DimFloat>
  </Record>
  <Bind object="5" parent="2" kind="component"/>
  <Record id="4" class="Core.Node" parent="2" bind="7"><U32 name="Layer">3</U32></Record>
</Object>)";

std::vector<unsigned char> ObjectAsWritten()
{
    typedef TestSupport::ObjFileWriter W;
    std::vector<W::Object> objects(6);
    objects[0] = {0, "Core.GameObject", {}};
    objects[0].m_Values.String("Name", "hero");
    objects[1] = {1, "Vozurur.Player", {}};
    objects[2] = {2, "Core.Node", {}};
    objects[2].m_Values.String("Name", "all").Floats("Scale", VT_VECTOR3, {2, 2, 1});
    objects[3] = {3, "Core.Sprite", {}};
    objects[3].m_Values.String("FileName", "role/hero.sprt");
    objects[4] = {5, "Core.ColliderBox2D", {}};
    objects[4].m_Values.Bool("IsTrigger", true).Floats("Center", VT_POINT_FLOAT, {0.5f, 0}).Floats("Size", VT_DIM_FLOAT, {20, 44});
    objects[5] = {4, "Core.Node", {}};
    objects[5].m_Values.U32("Layer", 3);
    return W()
        .Cont(objects)
        .Binds({{1, 0, W::BIND_COMPONENT}, {2, 0, W::BIND_CHILD}, {3, 2, W::BIND_COMPONENT}, {5, 2, W::BIND_COMPONENT},
                {4, 2, 7}})
        .File();
}

// A map with a layer, an edge collider with its points, a sprite sheet with its
// cells and a record of raw words.
const char* const TILED_MAP = R"(<TiledMap>
  <Record id="0" class="Core.TiledMap"><U32 name="SysUnit">64</U32></Record>
  <Record id="1" class="Core.OrthoTiledLayer" parent="0">
    <U32 name="LayerIndex">1</U32>
    <Vector2 name="ParallaxRatio">0.5 0</Vector2>
  </Record>
  <Record id="2" class="Core.Node" parent="1"><String name="Name">ground</String></Record>
  <Record id="3" class="Core.ColliderEdge" parent="2" bind="component"/>
  <Record id="4" class="Core.SpriteSheet" parent="2" bind="component"/>
  <Record id="5" class="Core.Node" parent="1"/>
  <Extra object="3"><Points>0 0 0  10 0 0  10 5.5 0</Points></Extra>
  <Extra object="4"><Cells>-1 0 2 3  4 -2 0 1</Cells></Extra>
  <Extra object="5"><Words>7 0xFFFFFFFF</Words></Extra>
</TiledMap>)";

std::vector<unsigned char> TiledMapAsWritten()
{
    typedef TestSupport::LevelFileWriter W;
    std::vector<TestSupport::ObjFileWriter::Object> objects(6);
    objects[0] = {0, "Core.TiledMap", {}};
    objects[0].m_Values.U32("SysUnit", 64);
    objects[1] = {1, "Core.OrthoTiledLayer", {}};
    objects[1].m_Values.U32("LayerIndex", 1).Floats("ParallaxRatio", VT_VECTOR2, {0.5f, 0});
    objects[2] = {2, "Core.Node", {}};
    objects[2].m_Values.String("Name", "ground");
    objects[3] = {3, "Core.ColliderEdge", {}};
    objects[4] = {4, "Core.SpriteSheet", {}};
    objects[5] = {5, "Core.Node", {}};
    return W::TiledMap(0x20001)
        .Cont(objects)
        .Binds({{1, 0, 1}, {2, 1, 1}, {3, 2, 0}, {4, 2, 0}, {5, 1, 1}})
        .Chunk(W::EXTA, W::ExtaContent(std::vector<W::ExtraById>{
                            {3, W::PointBlock({{0, 0, 0}, {10, 0, 0}, {10, 5.5f, 0}})},
                            {4, W::WordBlock({2, uint32_t(-1), 0, 2, 3, 4, uint32_t(-2), 0, 1})},
                            {5, W::WordBlock({7, 0xFFFFFFFFu})}}))
        .File();
}

const char* const SPRITE = R"(<Sprite image="hero/stand.tex" anchor="0.5 0">
  <Animation name="walk" interval="0.1">
    <Frame image="hero/walk1.tex"/>
    <Frame image="hero/walk2.tex" anchor="0.25 0.75"/>
  </Animation>
  <Animation name="act" interval="0.05"><Frame image="hero/act.tex"/></Animation>
  <Notify kind="sound" animation="act" time="0.05" sound="sound/sword1.ogg" pitch="1.5"/>
  <Notify kind="code" animation="walk" time="0.1"/>
</Sprite>)";

std::vector<unsigned char> SpriteAsWritten()
{
    TestSupport::SprtAnim walk;
    walk.name = "walk";
    walk.interval = 0.1f;
    walk.frames = {{"hero/walk1.tex", {0.5f, 0.0f}}, {"hero/walk2.tex", {0.25f, 0.75f}}};
    TestSupport::SprtAnim act;
    act.name = "act";
    act.interval = 0.05f;
    act.frames = {{"hero/act.tex", {0.5f, 0.0f}}};
    TestSupport::SprtNotify sound;
    sound.type = 1;
    sound.anim = "act";
    sound.time = 0.05f;
    sound.sound = "sound/sword1.ogg";
    sound.pitch = 1.5f;
    TestSupport::SprtNotify code;
    code.type = 2;
    code.anim = "walk";
    code.time = 0.1f;
    return TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("hero/stand.tex", 0.5f, 0.0f)},
                                               {"ANMS", TestSupport::SprtAnims({walk, act})},
                                               {"NOT2", TestSupport::SprtNotifies({sound, code})}});
}

} // namespace

TEST(ObjMake, ObjectMapAndSpriteSourcesBecomeTheBytesTheWritersLayOut)
{
    const struct
    {
        const char* name;
        const char* source;
        std::vector<unsigned char> written;
    } CASES[] = {
        {"hero.obj.xml", OBJECT, ObjectAsWritten()},
        {"stage.tmap.xml", TILED_MAP, TiledMapAsWritten()},
        {"hero.sprt.xml", SPRITE, SpriteAsWritten()},
    };
    for (const auto& c : CASES) {
        std::vector<unsigned char> bytes;
        std::string error;
        ASSERT_TRUE(ObjMake::Compile(c.source, c.name, bytes, error)) << c.name << ": " << error;
        EXPECT_EQ(bytes, c.written) << c.name;
    }
    // A sprite without notifies has no "NOT2" chunk; every frame takes the sprite's anchor.
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(ObjMake::Compile("<Sprite image=\"a.tex\"><Animation name=\"b\" interval=\"1\"><Frame image=\"c.tex\"/>"
                                 "</Animation></Sprite>",
                                 "plain.sprt.xml", bytes, error))
        << error;
    TestSupport::SprtAnim b;
    b.name = "b";
    b.interval = 1.0f;
    b.frames = {{"c.tex", {0.5f, 0.5f}}};
    EXPECT_EQ(bytes, TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("a.tex", 0.5f, 0.5f)},
                                                         {"ANMS", TestSupport::SprtAnims({b})}}));
}

TEST(ObjMake, BadObjectMapAndSpriteSourcesAreRefusedWithTheReason)
{
    const struct
    {
        const char* source;
        const char* reason;
    } CASES[] = {
        {"<Object><Record id=\"1\" class=\"A\" parent=\"2\"/></Object>", "names a record that does not exist"},
        {"<Object><Record id=\"1\" class=\"A\" parent=\"x\"/></Object>", "\"parent\" is not an id"},
        {"<Object><Record id=\"0\" class=\"A\"/><Record id=\"1\" class=\"A\" parent=\"0\" bind=\"over\"/></Object>",
         "is not child, component"},
        {"<Object><Record id=\"1\" class=\"A\" bind=\"child\"/></Object>", "a bind kind without a parent"},
        {"<Object><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Words>1</Words></Extra></Object>",
         "unknown element <Extra>"},
        {"<TiledMap><Extra object=\"1\"><Words>1</Words></Extra></TiledMap>", "names a record that does not exist"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Words>1</Words></Extra>"
         "<Extra object=\"1\"><Words>2</Words></Extra></TiledMap>", "is given twice"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"/></TiledMap>", "needs exactly one"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Words>1</Words><Words>2</Words></Extra></TiledMap>",
         "needs exactly one"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Points>1 2</Points></Extra></TiledMap>",
         "points are x y z triples"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Points>1 y 2</Points></Extra></TiledMap>",
         "\"y\" is not a number"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Cells>1 2 3</Cells></Extra></TiledMap>",
         "cells are x y column row quadruples"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Words>-1</Words></Extra></TiledMap>",
         "is not a 32-bit word"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Cells>0 0 0 4294967296</Cells></Extra></TiledMap>",
         "is not a 32-bit integer"},
        {"<TiledMap><Record id=\"1\" class=\"A\"/><Extra object=\"1\"><Bytes>1</Bytes></Extra></TiledMap>",
         "unknown block <Bytes>"},
        {"<Sprite/>", "the sprite: needs one image name"},
        {"<Sprite image=\"a.tex\" anchor=\"0.5\"/>", "\"anchor\" needs 2 numbers"},
        {"<Sprite image=\"a.tex\"><Animation interval=\"1\"><Frame image=\"b\"/></Animation></Sprite>",
         "needs a name of one word"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\"><Frame image=\"b\"/></Animation></Sprite>",
         "\"interval\" needs 1 number"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"0\"><Frame image=\"b\"/></Animation></Sprite>",
         "must be above 0 seconds"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"/></Sprite>", "has no frames"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame/></Animation></Sprite>",
         "frame 1: needs one image name"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame image=\"b\" anchor=\"1 x\"/></Animation>"
         "</Sprite>", "\"x\" is not a number"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Image/></Animation></Sprite>",
         "unknown element <Image>"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame image=\"b\"/></Animation>"
         "<Animation name=\"w\" interval=\"1\"><Frame image=\"b\"/></Animation></Sprite>", "is given twice"},
        {"<Sprite image=\"a.tex\"><Notify kind=\"code\" animation=\"w\" time=\"0\"/></Sprite>", "names no animation"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame image=\"b\"/></Animation>"
         "<Notify kind=\"beep\" animation=\"w\" time=\"0\"/></Sprite>", "is not sound or code"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame image=\"b\"/></Animation>"
         "<Notify kind=\"sound\" animation=\"w\" time=\"0\"/></Sprite>", "needs one sound file"},
        {"<Sprite image=\"a.tex\"><Animation name=\"w\" interval=\"1\"><Frame image=\"b\"/></Animation>"
         "<Notify kind=\"code\" animation=\"w\"/></Sprite>", "\"time\" needs 1 number"},
        {"<Sprite image=\"a.tex\"><Base/></Sprite>", "unknown element <Base>"},
    };
    for (const auto& c : CASES) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(ObjMake::Compile(c.source, "bad.xml", bytes, error)) << c.source;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.source << " -> " << error;
        EXPECT_TRUE(bytes.empty());
    }
}
