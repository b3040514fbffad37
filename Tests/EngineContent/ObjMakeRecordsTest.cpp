// objmake's sources against the fixture writers, as the content dump sees
// them: a map and an object written in objmake's readable form print the
// same records, binds and extra data as the writers' sample files.
#include <gtest/gtest.h>

#include "ContentDump.h"
#include "ContentFixture.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "ObjMake.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/ObjFileWriter.h"

namespace {

using ContentTests::ContentTest;

// The writers' sample tiled map of version 0x20001, as a source.
const char* const SAMPLE_MAP = R"(<TiledMap>
  <Record id="0" class="Core.TiledMap">
    <Bool name="UsePhys">true</Bool>
    <U32 name="SysUnit">32</U32>
  </Record>
  <Record id="1" class="Core.OrthoTiledLayer" parent="0">
    <String name="Name">back</String>
    <U32 name="LayerIndex">1</U32>
    <Vector2 name="ParallaxRatio">0.5 0</Vector2>
  </Record>
  <Record id="2" class="Core.OrthoTiledLayer" parent="0">
    <String name="Name">front</String>
    <U32 name="LayerIndex">0</U32>
  </Record>
  <Record id="3" class="Core.Node" parent="2">
    <String name="Name">ground</String>
    <Vector3 name="Position">1 2 0</Vector3>
  </Record>
  <Record id="4" class="Core.ColliderEdge" parent="3" bind="component"/>
  <Record id="5" class="Core.IsoTiledLayer" parent="0">
    <String name="Name">iso</String>
    <U32 name="LayerIndex">2</U32>
    <DimInt name="MapSize">3 2</DimInt>
    <DimInt name="TileSize">64 32</DimInt>
  </Record>
  <Extra object="4"><Points>0 0 0  10 0 0  10 5 0</Points></Extra>
  <Extra object="5"><Words>1 2 3 4 5 6</Words></Extra>
</TiledMap>)";

// The writers' sample game object of version 0x20001 (without its "INFO"), as a source.
const char* const SAMPLE_OBJECT = R"(<Object>
  <Record id="0" class="Core.GameObject"><String name="Name">hero</String></Record>
  <Record id="1" class="Core.Node">
    <String name="Name">body</String>
    <Vector3 name="Position">1 2 3</Vector3>
  </Record>
  <Record id="2" class="Core.Node"><String name="Name">head</String><U32 name="Layer">7</U32></Record>
  <Record id="3" class="Core.Node"><String name="Name">hidden</String><Bool name="InitVisible">false</Bool></Record>
  <Bind object="1" parent="0"/>
  <Bind object="2" parent="1"/>
  <Bind object="3" parent="0"/>
</Object>)";

std::vector<unsigned char> Compiled(const char* source, const char* name)
{
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(ObjMake::Compile(source, name, bytes, error)) << name << ": " << error;
    return bytes;
}

} // namespace

TEST_F(ContentTest, ObjMakeSourcesDumpTheRecordsOfTheWritersSampleFiles)
{
    writeFile("made.tmap", Compiled(SAMPLE_MAP, "made.tmap.xml"));
    writeFile("written.tmap", TestSupport::WriteSampleTiledMap(0x20001));
    writeFile("made.obj", Compiled(SAMPLE_OBJECT, "made.obj.xml"));
    writeFile("written.obj", TestSupport::WriteSampleObjFile(0x20001));
    mount();

    std::string made;
    std::string written;
    ASSERT_TRUE(ContentDump::DumpFile("made.tmap", true, made));
    ASSERT_TRUE(ContentDump::DumpFile("written.tmap", true, written));
    EXPECT_EQ(made, written);
    EXPECT_NE(made.find("record 4 \"Core.ColliderEdge\"\n  extra 40 bytes\n"), std::string::npos) << made;
    EXPECT_NE(made.find("record 5 \"Core.IsoTiledLayer\"\n  Name = \"iso\"\n  LayerIndex = 2\n  MapSize = 3 2\n"
                        "  TileSize = 64 32\n  extra 24 bytes\n"),
              std::string::npos)
        << made;
    EXPECT_NE(made.find("bind 4 3 component\nbind 5 0 child\n"), std::string::npos) << made;

    ASSERT_TRUE(ContentDump::DumpFile("made.obj", true, made));
    ASSERT_TRUE(ContentDump::DumpFile("written.obj", true, written));
    EXPECT_EQ(made, written);
    EXPECT_NE(made.find("record 2 \"Core.Node\"\n  Name = \"head\"\n  Layer = 7\n"), std::string::npos) << made;

    // Both build the same objects.
    ASSERT_TRUE(ContentDump::DumpFile("made.obj", false, made));
    ASSERT_TRUE(ContentDump::DumpFile("written.obj", false, written));
    EXPECT_EQ(made, written);
}

TEST_F(ContentTest, ObjMakeWritesAnObjectsInformationRecordOnce)
{
    const char* const source = R"(<Object>
  <Record id="0" class="Core.GameObject"><String name="Name">row</String></Record>
  <Info kind="2" words="7 64"/>
</Object>)";
    writeFile("row.obj", Compiled(source, "row.obj.xml"));
    mount();
    CU::IObjectLoader* const loader = load("row.obj");
    ASSERT_NE(loader, nullptr);
    const Core::GameObjLoader::FileInfo* const info = static_cast<const Core::GameObjLoader::FileInfo*>(loader->getInfo());
    EXPECT_EQ(info->m_nKind, 2u);
    EXPECT_EQ(info->m_anInfoBytes[0], 7u);
    EXPECT_EQ(info->m_anInfoBytes[1], 64u);
    loader->Release();

    const struct
    {
        const char* source;
        const char* error;
    } bad[] = {
        {R"(<Object><Info kind="0" words="1 2"/><Info kind="0" words="1 2"/></Object>)", "given twice"},
        {R"(<Object><Info kind="0" words="1"/></Object>)", "two words"},
        {R"(<Object><Info kind="x" words="1 2"/></Object>)", "not an id"},
        {R"(<Window><Info kind="0" words="1 2"/></Window>)", "unknown element <Info>"},
    };
    for (const auto& b : bad) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(ObjMake::Compile(b.source, "bad.xml", bytes, error)) << b.source;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}
