// texmake's map pictures: a fixture map drawn from its source (the camera's
// background stretched over the area, sheet cells, sprites by their anchors,
// colour quads, a placed game object without its hidden part, layers and
// names in the engine's order, marks over the bodies of their surface),
// sources it refuses with their reason, and the shipped town's picture with
// its three doors' marks told apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MapPicture.h"
#include "TestSupport/TempFolders.h"

namespace {

const char* const SKY_PICTURE = "size 1 1\ncolour s 80b0f0ff\nrow s\n";
// Two cells of 2 x 2: red, then blue.
const char* const SHEET_PICTURE = "size 4 2\ncolour r ff0000ff\ncolour b 0000ffff\nrow rrbb\nrow rrbb\n";
// 2 x 4: green over black, standing on its bottom edge.
const char* const DOOR_PICTURE = "size 2 4\ncolour g 00ff00ff\ncolour k 000000ff\nrow gg\nrow gg\nrow kk\nrow kk\n";
const char* const MARK_PICTURE = "size 2 2\ncolour y ffff00ff\nrow yy\nrow yy\n";
const char* const PERSON_PICTURE = "size 1 1\ncolour p ff00ffff\nrow p\n";
const char* const HIDDEN_PICTURE = "size 1 1\ncolour h ffffffff\nrow h\n";

// A person: a 4 x 4 look above its origin, and a part that starts hidden.
const char* const PERSON_OBJECT = R"(<Object>
  <Record id="0" class="Core.GameObject"><String name="Name">person</String></Record>
  <Record id="1" class="Core.Node" parent="0">
    <String name="Name">look</String>
    <Vector3 name="Scale">4 4 1</Vector3>
  </Record>
  <Record id="2" class="Core.Sprite" parent="1" bind="component">
    <String name="FileName">pics/person.tex</String>
    <Vector2 name="AnchorPoint">0.5 0</Vector2>
  </Record>
  <Record id="3" class="Core.Node" parent="0">
    <String name="Name">bubble</String>
    <Vector3 name="Position">0 8 0</Vector3>
    <Vector3 name="Scale">8 8 1</Vector3>
    <Bool name="InitVisible">false</Bool>
  </Record>
  <Record id="4" class="Core.Sprite" parent="3" bind="component">
    <String name="FileName">pics/hidden.tex</String>
  </Record>
</Object>)";

// 40 x 20 world units. Layer 0 follows the camera; layer 1 holds, in name
// order: the sheet "#tiles" (scale 2: cells of 4 units) with red at (0, 0)
// and blue at (1, 0); "Door" at x 20 (scale 2: 4 x 8); the person at x 30; a
// grey quad "zz" over the red cell's right half; the shop's body at x 18.
const char* const TOWN_MAP = R"(<TiledMap>
  <Record id="0" class="Core.TiledMap"/>
  <Record id="1" class="Core.OrthoTiledLayer" parent="0">
    <String name="Name">objects</String>
    <U32 name="LayerIndex">1</U32>
    <Vector2 name="ParallaxRatio">0 0</Vector2>
  </Record>
  <Record id="2" class="Core.OrthoTiledLayer" parent="0">
    <String name="Name">background</String>
    <U32 name="LayerIndex">0</U32>
    <Vector2 name="ParallaxRatio">1 1</Vector2>
  </Record>
  <Record id="3" class="Core.Node" parent="2">
    <String name="Name">##bg</String>
    <Vector3 name="Position">500 500 0</Vector3>
  </Record>
  <Record id="4" class="Core.Sprite" parent="3" bind="component">
    <String name="FileName">pics/sky.tex</String>
  </Record>
  <Record id="5" class="Core.Node" parent="1">
    <String name="Name">zz</String>
    <Vector3 name="Position">2 0 0</Vector3>
  </Record>
  <Record id="6" class="Core.ColorQuad" parent="5" bind="component">
    <DimInt name="Size">2 4</DimInt>
    <Vector2 name="AnchorPoint">0 0</Vector2>
    <Colour name="Color">0.5 0.5 0.5 1</Colour>
  </Record>
  <Record id="7" class="Core.Node" parent="1">
    <String name="Name">Door</String>
    <Vector3 name="Position">20 0 0</Vector3>
    <Vector3 name="Scale">2 2 1</Vector3>
  </Record>
  <Record id="8" class="Core.Sprite" parent="7" bind="component">
    <String name="FileName">pics/door.tex</String>
    <Vector2 name="AnchorPoint">0.5 0</Vector2>
  </Record>
  <Record id="9" class="Core.Node" parent="1">
    <String name="Name">#tiles</String>
    <Vector3 name="Scale">2 2 1</Vector3>
  </Record>
  <Record id="10" class="Core.SpriteSheet" parent="9" bind="component">
    <String name="FileName">pics/sheet.tex</String>
    <DimInt name="SheetSize">2 1</DimInt>
  </Record>
  <Record id="11" class="Core.GameObject" parent="1">
    <String name="Name">Npc</String>
    <Vector3 name="Position">30 0 0</Vector3>
    <String name="FileName">obj/person.obj</String>
  </Record>
  <Record id="12" class="Core.Node" parent="1">
    <String name="Name">shop</String>
    <Vector3 name="Position">18 0 0</Vector3>
  </Record>
  <Record id="13" class="Core.ColliderBox2D" parent="12" bind="component">
    <Bool name="IsTrigger">true</Bool>
    <U32 name="SurfaceType">3</U32>
    <PointFloat name="Center">0 0</PointFloat>
    <DimFloat name="Size">4 8</DimFloat>
  </Record>
  <Extra object="10"><Cells>0 0 0 0  1 0 1 0</Cells></Extra>
</TiledMap>)";

const char* const TOWN_SOURCE = "# the fixture\ncontent .\nmap maps/town.tmap.xml\narea 0 0 40 20\nunits 1\n"
                           "mark 3 pics/mark.texsrc 0 2\n";

class MapPictureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Write("pics/sky.texsrc", SKY_PICTURE);
        Write("pics/sheet.texsrc", SHEET_PICTURE);
        Write("pics/door.texsrc", DOOR_PICTURE);
        Write("pics/mark.texsrc", MARK_PICTURE);
        Write("pics/person.texsrc", PERSON_PICTURE);
        Write("pics/hidden.texsrc", HIDDEN_PICTURE);
        Write("obj/person.obj.xml", PERSON_OBJECT);
        Write("maps/town.tmap.xml", TOWN_MAP);
        Write("town.mapsrc", TOWN_SOURCE);
    }

    void Write(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(m_Folder.path() + "/" + name, text);
    }

    // The colour at a world point (the pixel whose middle it is), as 0xRRGGBB.
    static unsigned At(const TexMake::Picture& picture, float x, float y)
    {
        const uint8_t* const p = picture.At(unsigned(x), unsigned(20.0f - y));
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | unsigned(p[2]);
    }

    TestSupport::TempFolder m_Folder{"map-picture"};
};

} // namespace

TEST_F(MapPictureTest, TheMapIsDrawnAsTheEngineLaysItOutWithTheMarksOverTheirBodies)
{
    TexMake::Picture picture;
    std::string error;
    ASSERT_TRUE(TexMake::DrawMapPicture(m_Folder.path() + "/town.mapsrc", picture, error)) << error;
    ASSERT_EQ(40u, picture.width);
    ASSERT_EQ(20u, picture.height);
    struct Case
    {
        float x, y;
        unsigned colour;
        const char* what;
    };
    const Case cases[] = {
        {0.5f, 19.5f, 0x80B0F0, "the background, stretched over the whole area"},
        {39.5f, 0.5f, 0x80B0F0, "the background at the other corner"},
        {1.5f, 1.5f, 0xFF0000, "the sheet's first cell at (0, 0), 4 units a side"},
        {3.5f, 3.5f, 0x808080, "the quad, drawn after the tiles by its name, over the red cell"},
        {5.5f, 1.5f, 0x0000FF, "the second cell, from the sheet's second column"},
        {8.5f, 1.5f, 0x80B0F0, "no cell beyond"},
        {19.5f, 0.5f, 0x000000, "the door's bottom rows, standing on its origin"},
        {19.5f, 7.5f, 0x00FF00, "the door's top rows: the picture upright"},
        {17.5f, 4.5f, 0x80B0F0, "left of the door: its anchor is its bottom middle"},
        {30.5f, 3.5f, 0xFF00FF, "the placed game object's look"},
        {30.5f, 9.5f, 0x80B0F0, "but not its hidden part"},
        {20.5f, 10.5f, 0xFFFF00, "the shop's mark: 2 pixels, 2 units over the body's top middle"},
        {19.5f, 11.5f, 0xFFFF00, "the mark's other half"},
        {21.5f, 10.5f, 0x80B0F0, "the mark is as wide as its picture"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, At(picture, c.x, c.y)) << c.what << " at " << c.x << ", " << c.y;
}

TEST_F(MapPictureTest, ASourceThatCannotBeDrawnIsRefusedWithItsReason)
{
    struct Case
    {
        const char* name;
        std::string source;
        const char* reason;
    };
    const std::string head = "content .\nmap maps/town.tmap.xml\n";
    const Case cases[] = {
        {"unknown keyword", head + "area 0 0 40 20\nunits 1\nzoom 2\n", "bad.mapsrc:5: unknown keyword [zoom]"},
        {"empty area", head + "area 0 0 0 20\nunits 1\n", "bad.mapsrc:3: area needs"},
        {"no units", head + "area 0 0 40 20\n", "a map picture needs content, map, area and units"},
        {"too big", head + "area 0 0 40 20\nunits 0.01\n", "more than 1024 pixels"},
        {"no map", "content .\nmap maps/none.tmap.xml\narea 0 0 40 20\nunits 1\n", "cannot read"},
        {"not a map", "content .\nmap maps/town.obj.xml\n", "bad.mapsrc:2: map needs a map source"},
        {"a mark's picture missing", head + "area 0 0 40 20\nunits 1\nmark 3 pics/none.texsrc 0 0\n",
         "bad.mapsrc:5: cannot read"},
        {"a mark without its place", head + "area 0 0 40 20\nunits 1\nmark 3 pics/mark.texsrc\n",
         "bad.mapsrc:5: mark needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("bad.mapsrc", c.source);
        TexMake::Picture picture;
        std::string error;
        EXPECT_FALSE(TexMake::DrawMapPicture(m_Folder.path() + "/bad.mapsrc", picture, error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    }

    // A map naming what is no picture, or a picture that is not there, or a
    // sheet cut into no cells or into more than its pixels.
    struct Edit
    {
        const char* from;
        const char* to;
        const char* reason;
    };
    const Edit edits[] = {
        {"pics/door.tex", "pics/person.sprt", "cannot draw [pics/person.sprt]"},
        {"pics/door.tex", "pics/none.tex", "pics/none.texsrc"},
        {">2 1</DimInt>", ">0 1</DimInt>", "a sheet needs its columns and rows"},
        {">2 1</DimInt>", ">2 9</DimInt>", "a sheet needs its columns and rows"},
        {"obj/person.obj", "obj/nobody.obj", "obj/nobody.obj.xml"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.to);
        std::string map = TOWN_MAP;
        map.replace(map.find(edit.from), std::string(edit.from).size(), edit.to);
        Write("maps/town.tmap.xml", map);
        TexMake::Picture picture;
        std::string error;
        EXPECT_FALSE(TexMake::DrawMapPicture(m_Folder.path() + "/town.mapsrc", picture, error));
        EXPECT_NE(std::string::npos, error.find(edit.reason)) << error;
    }
}

// The town map window's picture, drawn from the shipped source as the build
// draws it: each of the three doors carries its own mark over it, in colours
// no other door's mark has.
TEST(ShippedMapPicture, TheTownsShopHealerAndGateCarryMarksToldApart)
{
    TexMake::Picture picture;
    std::string error;
    ASSERT_TRUE(TexMake::DrawMapPicture(std::string(ENGINE_SOURCE_DIR) + "/Content/ui/game/townmap.mapsrc", picture,
                                        error))
        << error;
    ASSERT_EQ(384u, picture.width) << "1536 world units at 4 a pixel";
    ASSERT_EQ(176u, picture.height) << "from -64 to 640";
    struct Door
    {
        const char* what;
        float x;         // the door's middle, world units
        unsigned colour; // its mark's own colour
    };
    const Door doors[] = {{"shop", 288.0f, 0xFFD030}, {"healer", 736.0f, 0xE02020}, {"gate", 1312.0f, 0x20A040}};
    for (const Door& door : doors) {
        SCOPED_TRACE(door.what);
        // Where the mark's colour shows: only above this door, from 40 units
        // over its top (64) up, within the mark's 56 units.
        std::set<unsigned> columns;
        for (unsigned y = 0; y < picture.height; ++y) {
            for (unsigned x = 0; x < picture.width; ++x) {
                const uint8_t* const p = picture.At(x, y);
                if (((unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | unsigned(p[2])) != door.colour)
                    continue;
                columns.insert(x);
                const float worldY = 640.0f - 4.0f * (float(y) + 0.5f);
                EXPECT_GT(worldY, 104.0f);
                EXPECT_LT(worldY, 160.0f);
            }
        }
        ASSERT_FALSE(columns.empty()) << "no mark";
        EXPECT_NEAR(door.x, 4.0f * (float(*columns.begin()) + float(*columns.rbegin()) + 1.0f) / 2.0f, 8.0f);
    }
}
