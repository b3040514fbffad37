// The content dump prints a loaded file's object tree, or its stored records.
#include <gtest/gtest.h>

#include <utility>

#include "Component/cu_Value.h"
#include "ContentDump.h"
#include "ContentFixture.h"
#include "TestSupport/CommandRun.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/MatfWriter.h"
#include "TestSupport/MdlfWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/Ptl3Writer.h"
#include "TestSupport/SprtWriter.h"
#include "TestSupport/TexfWriter.h"
#include "TestSupport/XmlContentWriters.h"

namespace ContentTests {

namespace {

const char* const SAMPLE_TREE =
    "Core.GameObject \"hero\"\n"
    "  Name = \"hero\"\n"
    "  Layer = 0\n"
    "  InitVisible = true\n"
    "  Position = 0 0 0\n"
    "  Orientation = 1 0 0 0\n"
    "  Scale = 1 1 1\n"
    "  FileName = \"\"\n"
    "  AnimName = \"\"\n"
    "  Core.Node \"body\"\n"
    "    Name = \"body\"\n"
    "    Layer = 0\n"
    "    InitVisible = true\n"
    "    Position = 1 2 3\n"
    "    Orientation = 1 0 0 0\n"
    "    Scale = 1 1 1\n"
    "    Core.Node \"head\"\n"
    "      Name = \"head\"\n"
    "      Layer = 7\n"
    "      InitVisible = true\n"
    "      Position = 0 0 0\n"
    "      Orientation = 1 0 0 0\n"
    "      Scale = 1 1 1\n"
    "  Core.Node \"hidden\"\n"
    "    Name = \"hidden\"\n"
    "    Layer = 0\n"
    "    InitVisible = false\n"
    "    Position = 0 0 0\n"
    "    Orientation = 1 0 0 0\n"
    "    Scale = 1 1 1\n";

// The program's standard output (with its standard error when asked), run
// with the environment assignments given ("NAME=value ...").
std::string RunProgram(const std::string& arguments, int& status, const std::string& environment = std::string(),
                       bool bWithErrors = false)
{
    TestSupport::CommandRun run = TestSupport::RunCommand(environment + " " + CONTENT_DUMP_PROGRAM + " " + arguments +
                                                          (bWithErrors ? " 2>&1" : " 2>/dev/null"));
    status = run.status;
    return std::move(run.out);
}

} // namespace

TEST_F(ContentTest, DumpPrintsTheObjectTree)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(0x20001));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("hero.obj", false, out));
    EXPECT_EQ(SAMPLE_TREE, out);
}

TEST_F(ContentTest, DumpRecordsPrintsRecordsAndBindsAsStored)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(0x20001));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("hero.obj", true, out));
    EXPECT_EQ("record 0 \"Core.GameObject\"\n"
              "  Name = \"hero\"\n"
              "record 1 \"Core.Node\"\n"
              "  Name = \"body\"\n"
              "  Position = 1 2 3\n"
              "record 2 \"Core.Node\"\n"
              "  Name = \"head\"\n"
              "  Layer = 7\n"
              "record 3 \"Core.Node\"\n"
              "  Name = \"hidden\"\n"
              "  InitVisible = false\n"
              "bind 1 0 child\n"
              "bind 2 1 child\n"
              "bind 3 0 child\n",
              out);
}

TEST_F(ContentTest, DumpRecordsPrintsWhatMaterialAndModelFilesKeep)
{
    TestSupport::MatfFile material;
    material.version = 0x300002;
    material.effect = "lit";
    material.flags = 0x2;
    material.blendMode = 2;
    material.cull = true;
    TestSupport::MatfParam tint;
    tint.name = "u_tint";
    tint.type = 3;
    tint.values[0] = 0.5f;
    material.params = {tint};
    TestSupport::MatfAnim panner;
    panner.type = 1;
    panner.values[0] = 0.25f;
    material.anims = {panner};
    writeFile("glass.mat", TestSupport::WriteMatf(material));

    TestSupport::MdlfNotify step;
    step.anim = "walk";
    step.time = 0.5f;
    step.sound = "step.wav";
    step.pitch = 2.0f;
    TestSupport::MdlfBillboard glow;
    glow.material = "glow";
    writeFile("hero.mdl",
              TestSupport::WriteMdlf(0x200001, {{"GEOM", TestSupport::MdlfGeom("missing.geo")},
                                                {"MATS", TestSupport::MdlfMaterials({{"glass.mat"}})},
                                                {"ANMS", TestSupport::MdlfAnims({{"walk", "", 0, 1, 2}}, nullptr)},
                                                {"DUMM", TestSupport::MdlfDummies({{"hand", "bone", "sword.mdl"}})},
                                                {"NOT2", TestSupport::MdlfNotifies({step}, true)},
                                                {"BBI1", TestSupport::MdlfBillboards({glow})}}));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("glass.mat", true, out));
    EXPECT_EQ("material \"lit\" flags 0x2 blend 2 cull true address 1\n"
              "  param \"u_tint\" 3 = 0.5 0 0 0\n"
              "  param \"u_lightingPower\" 0 = 1\n"
              "  anim 1 = 0.25 0 0\n",
              out);
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("hero.mdl", true, out));
    EXPECT_EQ("geometry none\n"
              "materials 0: \"glass.mat\"\n"
              "animation data none\n"
              "animation \"walk\" 0 1 2\n"
              "dummy \"hand\" node \"bone\" file \"sword.mdl\"\n"
              "notify 1 \"walk\" 0.5 sound \"step.wav\" 1 2\n"
              "billboard \"glow\" node \"\" 0 0 0 1 1 1 1 1\n",
              out);
    // Without its geometry the model is empty: the entity's keys only.
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("hero.mdl", false, out));
    EXPECT_EQ("Core.Model \"\"\n"
              "  InitVisible = true\n"
              "  FileName = \"\"\n"
              "  AnimName = \"\"\n",
              out);
}

TEST_F(ContentTest, DumpShowsSpritesWithTheirAnimationsAndNotifies)
{
    TestSupport::SprtAnim walk;
    walk.name = "walk";
    walk.interval = 0.25f;
    walk.frames = {{"w1.tex", {0.25f, 0.5f}}, {"w2.tex", {0.75f, 0.5f}}};
    TestSupport::SprtNotify step;
    step.anim = "walk";
    step.time = 0.25f;
    step.sound = "step.wav";
    step.volume = 0.5f;
    step.pitch = 2.0f;
    TestSupport::SprtNotify native;
    native.type = 2;
    native.anim = "walk";
    native.time = 0.5f;
    writeFile("hero.sprt", TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("base.tex", 0.5f, 0)},
                                                                {"ANMS", TestSupport::SprtAnims({walk})},
                                                                {"NOT2", TestSupport::SprtNotifies({step, native})}}));
    TestSupport::SprtXmlItem idle;
    idle.kind = TestSupport::SprtXmlItem::ANIMATION;
    idle.anim.name = "idle";
    idle.anim.writeInterval = false;
    idle.anim.frames = {{"i1.tex", {}}};
    TestSupport::SprtXmlItem base;
    base.baseImage = "base.tex";
    base.anchorText = "0.25,1";
    writeFile("old.sprt", TestSupport::WriteSprtXml("268435457", {idle, base}));
    mount();

    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("hero.sprt", true, out));
    EXPECT_EQ("base \"base.tex\" anchor 0.5 0\n"
              "animation \"walk\" interval 0.25 length 0.5\n"
              "  frame \"w1.tex\" anchor 0.25 0.5\n"
              "  frame \"w2.tex\" anchor 0.75 0.5\n"
              "notify 1 \"walk\" 0.25 sound \"step.wav\" 0.5 2\n"
              "notify 2 \"walk\" 0.5\n",
              out);
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("old.sprt", true, out));
    EXPECT_EQ("base \"base.tex\" anchor 0.25 1\n"
              "animation \"idle\" interval 1 length 1\n"
              "  frame \"i1.tex\" anchor 0.25 1\n",
              out);

    // The built sprite: its animation with length and anchors, the notifies below it.
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("hero.sprt", false, out));
    EXPECT_NE(std::string::npos, out.find("Core.Sprite \"\"\n")) << out;
    EXPECT_NE(std::string::npos, out.find("  FileName = \"hero.sprt\"\n")) << out;
    EXPECT_NE(std::string::npos, out.find("  Core.SpriteAnim \"walk\"\n"
                                          "    Name = \"walk\"\n"
                                          "    FPS = 0.25\n"
                                          "    Length = 0.5\n"
                                          "    Anchors = 0.25 0.5, 0.75 0.5\n")) << out;
    EXPECT_NE(std::string::npos, out.find("      Volume = 0.5\n"
                                          "      Pitch = 2\n"
                                          "      Time = 0.25\n")) << out;
    EXPECT_NE(std::string::npos, out.find("      Time = 0.5\n")) << out;
}

TEST_F(ContentTest, DumpPrintsSkeletonsAndParticleSystems)
{
    TestSupport::Ske2File skeleton;
    skeleton.bones = {{"Root", "1", "10", "", "", "", "", ""}, {"arm", "2", "8", "", "", "", "Root", "dust.ptl2"}};
    skeleton.anims = {{{"Name", "walk"}, {"Start", "0"}, {"End", "2"}, {"Speed", "1"}}};
    skeleton.notifies = {{{"Type", "32"}, {"Time", "1"}, {"Animation", "walk"}, {"Name", "dust"}}};
    TestSupport::Ptl2File particles;
    particles.quota = "-3";
    particles.elements = {{"EmitterMode", "1"}, {"StartRadius", "4"}, {"IsAdditive", "1"}};
    writeFile("hero.ske2", TestSupport::WriteSke2(skeleton));
    writeFile("dust.ptl2", TestSupport::WritePtl2(particles));
    mount();

    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("hero.ske2", true, out));
    EXPECT_NE(std::string::npos, out.find("animation data none\n"));
    EXPECT_NE(std::string::npos,
              out.find("bone \"arm\" parent \"Root\" layer 2 8 0 0 0 1 0 0 0 0 0.5 attachment \"dust.ptl2\"\n"));
    EXPECT_NE(std::string::npos, out.find("animation \"walk\" 0 2 1\n"));
    EXPECT_NE(std::string::npos, out.find("notify 32 \"walk\" 1 stop tag \"dust\"\n"));
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("hero.ske2", false, out));
    EXPECT_EQ(0u, out.find("Core.Skeleton2D \"\"\n"));
    EXPECT_NE(std::string::npos, out.find("  bone \"Root\" parent \"\" layer 1 length 10\n"));
    EXPECT_NE(std::string::npos,
              out.find("  bone \"arm\" parent \"Root\" layer 2 length 8 attachment Core.ParticleSystem2D \"dust.ptl2\"\n"));
    EXPECT_NE(std::string::npos, out.find("  animation \"walk\" 0 2 1\n    notify 32 1\n"));

    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("dust.ptl2", true, out));
    EXPECT_EQ(0u, out.find("quota 0\n"));
    EXPECT_NE(std::string::npos, out.find("mode 1 additive\n"));
    EXPECT_NE(std::string::npos, out.find("radius 4 0 -1 0\n"));
    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("dust.ptl2", false, out));
    EXPECT_EQ(0u, out.find("Core.ParticleSystem2D \"\"\n"));
    EXPECT_NE(std::string::npos, out.find("  quota 0 mode 1"));
    EXPECT_NE(std::string::npos, out.find("  radius 4 0 -1 0 0 0\n"));
}

TEST_F(ContentTest, DumpPrintsParticleEffectsWithTheirNamedParts)
{
    writeFile("fire.ptl3", TestSupport::WriteSamplePtl3(0x30001));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("fire.ptl3", false, out));
    EXPECT_EQ(0u, out.find("Core.ParSysWrapper \"\"\n"));
    for (const char* line : {"  named \"draw\" Core.ParticleRenderer_Billboard\n", "  named \"flame\" Core.ParticleSystem\n",
                             "  named \"lift\" Core.ParticleAffector_FixedAcceleration\n",
                             "  named \"ring\" Core.ParticleEmitter_Ring\n", "    Core.Node \"fire\"\n",
                             "      Core.Node \"flameNode\"\n", "        Core.ParticleSystem \"flame\"\n",
                             "          Core.ParticleEmitter_Ring \"ring\"\n", "            YawVariance = 30\n",
                             "          Core.ParticleAffector_FixedAcceleration \"lift\"\n",
                             "          Core.ParticleRenderer_Billboard \"draw\"\n",
                             "          Core.ParticleEmitter_Point \"puff\"\n"})
        EXPECT_NE(std::string::npos, out.find(line)) << line;
    // The named parts come before the tree, in name order.
    EXPECT_LT(out.find("named \"draw\""), out.find("named \"flame\""));
    EXPECT_LT(out.find("named \"smoke\""), out.find("Core.Node \"fire\""));

    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("fire.ptl3", true, out));
    EXPECT_NE(std::string::npos, out.find("record 3 \"Core.ParticleEmitter_Ring\"\n  Name = \"ring\"\n"));
    EXPECT_NE(std::string::npos, out.find("bind 3 2 component\n"));
    EXPECT_NE(std::string::npos, out.find("bind 8 1 child\n"));
}

TEST(ContentDumpFormatTest, ValuesPrintAsTheReadmeSays)
{
    struct Case
    {
        CU::IValue* value;
        const char* text;
    };
    const Case cases[] = {
        {CU::MakeValue("s", Utils::String("a b")), "\"a b\""},
        {CU::MakeValue("b", true), "true"},
        {CU::MakeValue("f", 0.25f), "0.25"},
        {CU::MakeValue("u", u32(4000000000u)), "4000000000"},
        {CU::MakeValue("v", Math::Vector2(1.5f, -2.0f)), "1.5 -2"},
        {CU::MakeValue("q", Math::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), "1 0 0 0"},
        {CU::MakeValue("c", Math::ColourValue(1.0f, 0.5f, 0.0f, 1.0f)), "1 0.5 0 1"},
        {CU::MakeValue("d", Utils::Dim<int>{3, 4}), "3 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, ContentDump::FormatValue(*c.value)) << c.value->getName();
        delete c.value;
    }
}

// The program builds objects as the game does, with the render device up: a
// sprite has its picture, so a custom blend stored after "BlendType" holds;
// stored before it, the factors are dropped and the defaults stay.
TEST_F(ContentTest, TheProgramBuildsSpritesWithTheirPicture)
{
    const TestSupport::Bytes pixels(4 * 4 * 4, 0xFF);
    writeFile("img/pic.tex", TestSupport::WriteTexfV1(TestSupport::TexfFace(11, TestSupport::WriteRawf(4, 4, 4, false, pixels))));
    struct Case
    {
        const char* file;
        bool bTypeFirst;
        const char* factors;
    };
    const Case cases[] = {
        {"custom.obj", true, "    BlendType = 2\n    SrcFunc = 1\n    DstFunc = 1\n"},
        {"reversed.obj", false, "    BlendType = 2\n    SrcFunc = 4\n    DstFunc = 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestSupport::ObjFileWriter::Object holder{0, "Core.GameObject", {}};
        holder.m_Values.String("Name", "holder");
        TestSupport::ObjFileWriter::Object sprite{1, "Core.Sprite", {}};
        sprite.m_Values.String("FileName", "img/pic.tex");
        if (c.bTypeFirst)
            sprite.m_Values.U32("BlendType", 2).U32("SrcFunc", 1).U32("DstFunc", 1);
        else
            sprite.m_Values.U32("SrcFunc", 1).U32("DstFunc", 1).U32("BlendType", 2);
        writeFile(c.file, TestSupport::ObjFileWriter()
                              .Cont({holder, sprite})
                              .Binds({{1, 0, TestSupport::ObjFileWriter::BIND_COMPONENT}})
                              .File());
        int status = -1;
        const std::string out = RunProgram("--bundle " + m_Folder + " " + c.file, status);
        EXPECT_EQ(0, status);
        EXPECT_NE(std::string::npos, out.find("  Core.Sprite \"\"\n")) << out;
        EXPECT_NE(std::string::npos, out.find(c.factors)) << out;
    }
}

// A 3D level prints its scene, then the nodes it places with their entities.
TEST_F(ContentTest, DumpShowsTheNodesOfThreeDimensionalLevels)
{
    writeFile("old.bmap", TestSupport::WriteSampleLevel3D(0x10002));
    writeFile("new.bmap", TestSupport::WriteSampleLevel3D(0x20001));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("old.bmap", false, out));
    EXPECT_EQ(0u, out.find("Core.SceneManager \"\"\n")) << out;
    // The environment became a light on a node high above the level.
    const size_t light = out.find("  Core.Node \"(Light)\"\n");
    ASSERT_NE(std::string::npos, light) << out;
    EXPECT_NE(std::string::npos, out.find("    Position = 0 50 0\n", light)) << out;
    EXPECT_NE(std::string::npos, out.find("    Core.DirectionalLight \"\"\n", light)) << out;
    const size_t crate = out.find("  Core.Node \"crate\"\n");
    ASSERT_NE(std::string::npos, crate) << out;
    EXPECT_NE(std::string::npos, out.find("    Position = 1 2 3\n", crate)) << out;
    EXPECT_NE(std::string::npos, out.find("    Core.ColliderSphere", crate)) << out;
    EXPECT_NE(std::string::npos, out.find("  Core.Node \"\"\n")) << "the marker, stored without a name\n" << out;

    out.clear();
    ASSERT_TRUE(ContentDump::DumpFile("new.bmap", false, out));
    const size_t marker = out.find("  Core.Node \"marker\"\n");
    ASSERT_NE(std::string::npos, marker) << out;
    EXPECT_NE(std::string::npos, out.find("    Position = 1 2 3\n", marker)) << out;
    EXPECT_NE(std::string::npos, out.find("    Core.DirectionalLight \"\"\n", marker)) << out;

    // The program prints the same.
    int status = -1;
    EXPECT_EQ(out, RunProgram("--bundle " + m_Folder + " new.bmap", status));
    EXPECT_EQ(0, status);
}

TEST_F(ContentTest, TheProgramPrintsTheSameTreeAndReportsFailures)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(0x10004));
    int status = -1;
    EXPECT_EQ(SAMPLE_TREE, RunProgram("--bundle " + m_Folder + " hero.obj", status));
    EXPECT_EQ(0, status);
    RunProgram("--bundle " + m_Folder + " absent.obj", status);
    EXPECT_EQ(2, status);
    RunProgram("", status);
    EXPECT_EQ(1, status);
}

// A phone of device type 6 whose layout the project does not support: the
// layout falls back to "ui_iphone5", which becomes the device type, while the
// view is asked for the phone's own screen.
const char* const IPHONE6_PROJECT = R"(<Project>
  <DeviceInfo>
    <ui_iphone6 Screen="1334,750">0</ui_iphone6>
    <ui_iphone5 Screen="1136,640">1</ui_iphone5>
  </DeviceInfo>
  <Scene Name="main">
    <Window Name="MainWindow"><ui_iphone6>ui/main6.wnd</ui_iphone6><ui_iphone5>ui/main5.wnd</ui_iphone5></Window>
    <Window Name="Help"><ui_iphone5>ui/help5.wnd</ui_iphone5></Window>
    <level>map/town.tmap</level>
    <color>255,0,0,255</color>
  </Scene>
  <Scene Name="main"><color>0,255,0,255</color></Scene>
  <Scene Name="shop"/>
  <Generic><CustomFonts>A;B;;C</CustomFonts></Generic>
</Project>)";

TEST_F(ContentTest, AProjectFilePrintsTheLayoutItChoseItsScenesAndFonts)
{
    const std::string text(IPHONE6_PROJECT);
    writeFile("game.proj", std::vector<unsigned char>(text.begin(), text.end()));
    writeFile("broken.proj", {'<', 'P'});
    const std::string iphone6 = "ENGINE_SCREEN_SIZE=375x667 ENGINE_SCREEN_SCALE=2";
    int status = -1;
    EXPECT_EQ("project \"game.proj\" 0\n"
              "layout \"ui_iphone5\"\n"
              "device 5\n"
              "view 1334 750\n"
              "viewport 1136 640\n"
              "scene \"main\"\n"
              "  color 1 0 0 1\n"
              "  level \"map/town.tmap\"\n"
              "  window \"Help\" \"ui/help5.wnd\"\n"
              "  window \"MainWindow\" \"ui/main5.wnd\"\n"
              "scene \"shop\"\n"
              "  color 0 0 0 1\n"
              "  level \"\"\n"
              "fonts \"A\" \"B\" \"C\"\n",
              RunProgram("--bundle " + m_Folder + " game.proj", status, iphone6));
    EXPECT_EQ(0, status);

    struct Case
    {
        const char* file;
        const char* line;
    };
    const Case failures[] = {{"missing.proj", "project \"missing.proj\" 31\n"},
                             {"broken.proj", "project \"broken.proj\" 6\n"}};
    for (const Case& c : failures) {
        const std::string out = RunProgram("--bundle " + m_Folder + " " + c.file, status, iphone6, true);
        EXPECT_EQ(2, status) << c.file;
        EXPECT_NE(std::string::npos, out.find(c.line)) << out;
        EXPECT_EQ(std::string::npos, out.find("layout ")) << out;
    }
}

} // namespace ContentTests
