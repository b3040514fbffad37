// The content dump's picture: a window drawn with its scene's layout over the
// scene's colour, a view's children from its lower-left corner, and a whole
// level map, read back from the PNG the program writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "ObjMake.h"
#include "TestSupport/CommandRun.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace ContentTests {

namespace {

// One scene, "town" in red, at the game's screen size, with the window "panel".
const char* const PROJECT = R"(<Project>
  <DeviceInfo><ui_pc Screen="1024,768">1</ui_pc></DeviceInfo>
  <Scene Name="town">
    <Window Name="panel"><ui_pc>ui/panel.wnd</ui_pc></Window>
    <color>255,0,0,255</color>
  </Scene>
</Project>)";

// A blue view of 200 x 100 whose lower-left corner is at (100, 50), holding a
// green view of 40 x 20 placed at (0, 0): the blue view's lower-left corner.
const char* const WINDOW = R"(<Window>
  <Record id="0" class="Core.FuiWindow">
    <String name="Name">panel</String>
    <DimInt name="WinSize">1024 768</DimInt>
  </Record>
  <Record id="1" class="Core.FuiWindowLayer" parent="0">
    <String name="Name">layer0</String>
    <U32 name="Index">0</U32>
  </Record>
  <Record id="2" class="Core.FuiView" parent="1">
    <String name="Name">blue</String>
    <Vector2 name="Pos">100 50</Vector2>
    <DimFloat name="Size">200 100</DimFloat>
    <Vector2 name="AnchorPoint">0 0</Vector2>
    <Colour name="Color">0 0 1 1</Colour>
  </Record>
  <Record id="3" class="Core.FuiView" parent="2">
    <String name="Name">green</String>
    <Vector2 name="Pos">0 0</Vector2>
    <DimFloat name="Size">40 20</DimFloat>
    <Vector2 name="AnchorPoint">0 0</Vector2>
    <Colour name="Color">0 1 0 1</Colour>
  </Record>
</Window>)";

// A map of one layer fixed in the world holding a yellow square of 100 x 100.
const char* const MAP = R"(<TiledMap>
  <Record id="0" class="Core.TiledMap"/>
  <Record id="1" class="Core.OrthoTiledLayer" parent="0">
    <String name="Name">objects</String>
    <U32 name="LayerIndex">0</U32>
    <Vector2 name="ParallaxRatio">0 0</Vector2>
  </Record>
  <Record id="2" class="Core.Node" parent="1">
    <String name="Name">square</String>
    <Vector3 name="Position">300 200 0</Vector3>
  </Record>
  <Record id="3" class="Core.ColorQuad" parent="2" bind="component">
    <DimInt name="Size">100 100</DimInt>
    <Vector2 name="AnchorPoint">0 0</Vector2>
    <Colour name="Color">1 1 0 1</Colour>
  </Record>
</TiledMap>)";

// A decoded picture; pixels as 0xRRGGBB with y from the bottom, as the engine counts.
struct Picture
{
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> rgba; // top row first, as the file stores it

    u32 rgb(u32 x, u32 yFromBottom) const
    {
        const u8* const p = &rgba[(size_t(height - 1 - yFromBottom) * width + x) * 4u];
        return (u32(p[0]) << 16) | (u32(p[1]) << 8) | u32(p[2]);
    }
};

bool ReadPicture(const std::string& path, Picture& picture)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    ImageLib::RegisterStandardCodecs();
    Utils::DataBlob* const blob = Utils::DataBlob::Create(bytes.data(), unsigned(bytes.size()), true);
    ImageLib::Image* const image = ImageLib::Image::Create();
    image->SetFaceCount(1);
    const bool bLoaded = image->Load(blob, ImageLib::Image::FILE_FORMAT_PNG, 0, 0) == 0 &&
                         image->GetImageData().m_nPixelFormat == ImageLib::Image::PIXEL_RGBA8;
    if (bLoaded) {
        const ImageLib::Image::MipLevel& level = image->GetFace(0).m_Levels.at(0);
        picture.width = level.m_nWidth;
        picture.height = level.m_nHeight;
        picture.rgba.assign(level.GetData(), level.GetData() + level.GetDataSize());
    }
    image->Release();
    blob->Release();
    return bLoaded;
}

class ContentPictureTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeSource("game.proj", PROJECT);
        compile("ui/panel.wnd", WINDOW);
        compile("map/square.tmap", MAP);
        // What the engine draws with, beside the test's files.
        for (const char* archive : {"shaders.lpk", "core.lpk"})
            ASSERT_EQ(0, symlink((std::string(ENGINE_CONTENT_DIR) + "/" + archive).c_str(),
                                 (m_Folder + "/" + archive).c_str()));
    }

    void writeSource(const std::string& name, const std::string& text)
    {
        writeFile(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    void compile(const std::string& name, const std::string& source)
    {
        std::vector<unsigned char> bytes;
        std::string error;
        ASSERT_TRUE(ObjMake::Compile(source, name + ".xml", bytes, error)) << error;
        writeFile(name, bytes);
    }

    // The program's standard output and status for the subject, drawn from the
    // test's folder or another bundle.
    std::string draw(const std::string& subject, int& status, const std::string& bundle = std::string()) const
    {
        const TestSupport::CommandRun run = TestSupport::RunCommand(
            std::string(CONTENT_DUMP_PROGRAM) + " --bundle " + (bundle.empty() ? m_Folder : bundle) + " --png " +
            picturePath() + " " + subject + " 2>/dev/null");
        status = run.status;
        return run.out;
    }
    std::string picturePath() const { return m_Folder + "/picture.png"; }
};

} // namespace

TEST_F(ContentPictureTest, AWindowIsDrawnWithItsScenesLayoutOverItsScenesColour)
{
    for (const char* subject : {"town~panel", "ui/panel.wnd"}) {
        SCOPED_TRACE(subject);
        unlink(picturePath().c_str());
        int status = -1;
        EXPECT_EQ("picture " + picturePath() + " 1024 768\n", draw(subject, status));
        EXPECT_EQ(0, status);
        Picture picture;
        ASSERT_TRUE(ReadPicture(picturePath(), picture));
        ASSERT_EQ(1024u, picture.width);
        ASSERT_EQ(768u, picture.height);
        EXPECT_EQ(0xFF0000u, picture.rgb(5, 5)) << "the scene's colour";
        EXPECT_EQ(0x0000FFu, picture.rgb(250, 120)) << "the view";
        EXPECT_EQ(0x00FF00u, picture.rgb(110, 55)) << "its child, from its lower-left corner";
        EXPECT_EQ(0xFF0000u, picture.rgb(90, 45)) << "nothing left or below the view";
    }
}

TEST_F(ContentPictureTest, AMapIsDrawnWhole)
{
    int status = -1;
    EXPECT_EQ("picture " + picturePath() + " 1024 768\n", draw("map/square.tmap", status));
    EXPECT_EQ(0, status);
    Picture picture;
    ASSERT_TRUE(ReadPicture(picturePath(), picture));
    // The square fills the view's height, in the middle.
    EXPECT_EQ(0xFFFF00u, picture.rgb(512, 384));
    EXPECT_EQ(0xFFFF00u, picture.rgb(512, 10));
    EXPECT_EQ(0xFFFF00u, picture.rgb(512, 757));
    EXPECT_NE(0xFFFF00u, picture.rgb(100, 384)) << "the view is wider than the square";
}

// The shipped first stage, whole: its tiles, its front layer and its objects
// show where the map puts them, however far the camera zooms out to take the
// stage in (from the view's size alone, the culling dropped all of them).
TEST_F(ContentPictureTest, TheShippedFirstStageShowsItsTilesAndObjects)
{
    int status = -1;
    ASSERT_EQ("picture " + picturePath() + " 1024 768\n", draw("map/stage1-1.tmap", status, ENGINE_CONTENT_DIR));
    Picture picture;
    ASSERT_TRUE(ReadPicture(picturePath(), picture));
    // The stage draws from its ground mask (x -128 to 2688, y from -640) up to
    // its side walls' top tiles (y 800): 2.75 world units a pixel, the width
    // deciding, its middle (x 1280, y 80) in the picture's middle.
    const auto pixelX = [](float x) { return u32(512.0f + (x - 1280.0f) / 2.75f); };
    const auto pixelY = [](float y) { return u32(384.0f + (y - 80.0f) / 2.75f); };
    struct Case
    {
        const char* what;
        float left, bottom, right, top;    // world units, inside the thing
        u32 paletteLow, paletteHigh;       // the least and greatest of each channel of its picture
    };
    // Whatever the filtering blends, a pixel inside a tile or a picture stays within its colours.
    const u32 bricks[2] = {0x707060u, 0xA09080u};
    for (const Case& c : {Case{"a tile of the left wall", -26, 326, -6, 346, bricks[0], bricks[1]},
                          Case{"an earth tile below the first floor", 38, -58, 58, -38, 0x6A4020u, 0x8A5A30u},
                          Case{"a tile of the hidden room's cover in front", 2310, 70, 2330, 90, bricks[0], bricks[1]},
                          Case{"the first help board's face", 84, 18, 108, 28, 0x4A3018u, 0xC8A070u}}) {
        SCOPED_TRACE(c.what);
        u32 checked = 0;
        for (u32 y = pixelY(c.bottom); y <= pixelY(c.top); ++y)
            for (u32 x = pixelX(c.left); x <= pixelX(c.right); ++x, ++checked) {
                const u32 rgb = picture.rgb(x, y);
                for (u32 shift : {0u, 8u, 16u}) {
                    const u32 value = (rgb >> shift) & 0xFFu;
                    const u32 low = (c.paletteLow >> shift) & 0xFFu, high = (c.paletteHigh >> shift) & 0xFFu;
                    ASSERT_TRUE(value + 2u >= low && value <= high + 2u)
                        << std::hex << "pixel " << std::dec << x << ", " << y << " from the bottom is " << std::hex
                        << rgb;
                }
            }
        EXPECT_GT(checked, 10u);
    }
}

TEST_F(ContentPictureTest, WhatCannotBeDrawnIsReported)
{
    struct Case
    {
        const char* subject;
        const char* message;
    };
    for (const Case& c : {Case{"town~missing", "is no window of the project"},
                          Case{"ui/absent.wnd", "is no window of the project"}}) {
        SCOPED_TRACE(c.subject);
        const TestSupport::CommandRun run = TestSupport::RunCommand(std::string(CONTENT_DUMP_PROGRAM) + " --bundle " +
                                                                    m_Folder + " --png " + picturePath() + " " +
                                                                    c.subject + " 2>&1");
        EXPECT_EQ(2, run.status);
        EXPECT_NE(std::string::npos, run.out.find(c.message)) << run.out;
    }
}

} // namespace ContentTests
