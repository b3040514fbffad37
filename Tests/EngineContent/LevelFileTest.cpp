// Level files through the "tmap" and "bmap" handlers: layers in stored index
// order, extra bytes for points and cells, the older forms' converters, and
// damaged files. Where the level descriptors are not registered, stand-ins
// with the same names and keys make the map and its layers.
#include <gtest/gtest.h>

#include <random>

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "ContentDump.h"
#include "ContentFixture.h"
#include "Engine/Level/core_IsoTiledLayer.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Physics/core_ColliderEdge.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/Ptl3Writer.h"

namespace ContentTests {

namespace {

using TestSupport::LevelFileWriter;
using TestSupport::ObjFileWriter;
using TestSupport::ValueSetWriter;

constexpr uint32_t VT_VECTOR2 = 12, VT_DIM_INT = 23;

class StandInMap : public CU::FCComponent
{
public:
    StandInMap()
    {
        setName("Core.TiledMap");
        bind("UsePhys", &Core::TiledMap::getUsePhysics, &Core::TiledMap::setUsePhysics);
        bind("SysUnit", &Core::TiledMap::getSystemUnit, &Core::TiledMap::setSystemUnit);
        bind("Gravity", &Core::TiledMap::getGravity, &Core::TiledMap::setGravity);
    }
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, Core::TiledMap::Create()); }
};

class StandInLayer : public CU::FCComponent
{
public:
    StandInLayer()
    {
        setName("Core.TiledMapLayer");
        bind("Name", &Core::TiledMapLayer::getName, &Core::TiledMapLayer::setName);
    }
};

class StandInOrtho : public StandInLayer
{
public:
    StandInOrtho()
    {
        setName("Core.OrthoTiledLayer");
        bind("ParallaxRatio", &Core::TiledMapLayer::getParallaxRatio, &Core::TiledMapLayer::setParallaxRatio);
    }
    void createInstance(CU::Component::CreateData* record) override
    {
        storeInstance(record, Core::OrthoTiledLayer::Create(""));
    }
};

class StandInIso : public StandInLayer
{
public:
    StandInIso() { setName("Core.IsoTiledLayer"); }
    void createInstance(CU::Component::CreateData* record) override
    {
        const Utils::Dim<int>* const mapSize = record->m_pValues->find<Utils::Dim<int>>("MapSize");
        const Utils::Dim<int>* const tileSize = record->m_pValues->find<Utils::Dim<int>>("TileSize");
        if (!mapSize || !tileSize)
            return;
        Core::IsoTiledLayer* const layer = Core::IsoTiledLayer::Create("", "", *mapSize, *tileSize);
        storeInstance(record, layer);
        const Utils::Dim<int>& size = layer->getMapSize();
        if (u64(record->m_nExtraSize) < 4ull * u64(size.width) * u64(size.height))
            return;
        const Utils::Point<int>& centre = layer->getGridCentre();
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const u8* const word = record->m_pExtraBytes + 4 * (y * size.width + x);
                const u32 nValue = u32(word[0]) | (u32(word[1]) << 8) | (u32(word[2]) << 16) | (u32(word[3]) << 24);
                layer->setGridProp(Utils::Point<int>(x - centre.x, y - centre.y), nValue);
            }
    }
};

void RegisterStandIn(CU::FClass* descriptor, const char* parent)
{
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    if (service->FindClass(descriptor->getName()) || !service->RegisterClass(descriptor, parent))
        delete descriptor;
}

void EnsureLevelClasses()
{
    RegisterStandIn(new StandInMap(), "CU.Object");
    RegisterStandIn(new StandInLayer(), "CU.Object");
    RegisterStandIn(new StandInOrtho(), "Core.TiledMapLayer");
    RegisterStandIn(new StandInIso(), "Core.TiledMapLayer");
}

ObjFileWriter::Object LevelObj(uint32_t id, const char* className)
{
    return ObjFileWriter::Object{id, className, {}};
}

ObjFileWriter::Object LayerObj(uint32_t id, const char* className, const char* name, uint32_t index)
{
    ObjFileWriter::Object object = LevelObj(id, className);
    object.m_Values.String("Name", name).U32("LayerIndex", index);
    return object;
}

class LevelFileTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        EnsureLevelClasses();
    }

    Core::TiledMap* loadMap(const std::string& name, const std::vector<unsigned char>& bytes,
                            const Math::Vector3& scale = Math::Vector3(1.0f, 1.0f, 1.0f))
    {
        writeFile(name, bytes);
        mount();
        return Core::TiledMap::Load(name.c_str(), scale);
    }
};

u32 CellProperty(const Core::IsoTiledLayer& layer, int column, int row)
{
    return layer.getCells()[size_t(row * layer.getMapSize().width + column)].m_nProperty;
}

} // namespace

TEST_F(LevelFileTest, CurrentMapLoadsLayersInIndexOrderWithPointsAndCells)
{
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    const uint32_t nSysUnit = 16 + random() % 112;
    std::vector<std::vector<float>> points;
    for (int i = 0; i < 3; ++i)
        points.push_back({coordinate(random), coordinate(random), 0.0f});

    ObjFileWriter::Object map = LevelObj(0, "Core.TiledMap");
    map.m_Values.Bool("UsePhys", true).U32("SysUnit", nSysUnit);
    ObjFileWriter::Object iso = LayerObj(6, "Core.IsoTiledLayer", "iso", 3);
    iso.m_Values.Ints("MapSize", VT_DIM_INT, {3, 2}).Ints("TileSize", VT_DIM_INT, {64, 32});
    ObjFileWriter::Object ground = LevelObj(4, "Core.Node");
    ground.m_Values.String("Name", "ground");

    const std::vector<unsigned char> file =
        LevelFileWriter::TiledMap(0x20001)
            .Chunk(LevelFileWriter::EXTA, LevelFileWriter::ExtaContent(std::vector<LevelFileWriter::ExtraById>{
                                              {6, LevelFileWriter::WordBlock({9, 9, 9, 9, 9, 9})}}))
            .Cont({map, LayerObj(1, "Core.OrthoTiledLayer", "second", 2), LayerObj(2, "Core.OrthoTiledLayer", "zeroth", 0),
                   LayerObj(3, "Core.OrthoTiledLayer", "first", 1), ground, LevelObj(5, "Core.ColliderEdge"), iso})
            .Binds({{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 2, 1}, {5, 4, 0}, {6, 0, 1}})
            .Chunk(LevelFileWriter::EXTA, LevelFileWriter::ExtaContent(std::vector<LevelFileWriter::ExtraById>{
                                              {5, LevelFileWriter::PointBlock(points)},
                                              {6, LevelFileWriter::WordBlock({1, 2, 3, 4, 5, 6})}}))
            .File();

    Core::TiledMap* const loaded = loadMap("stage.tmap", file);
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(loaded->getUsePhysics());
    EXPECT_EQ(nSysUnit, loaded->getSystemUnit());
    ASSERT_EQ(4u, loaded->getLayerCount());
    const char* const expectedNames[] = {"zeroth", "first", "second", "iso"};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(expectedNames[i], loaded->getLayer(i)->getName()) << i;
        EXPECT_EQ(i, loaded->getLayer(i)->GetIndex());
        EXPECT_EQ(loaded->getRootNode(), loaded->getLayer(i)->getRootNode()->getParentNode());
    }

    Core::Node* const groundNode = loaded->getLayer(0)->getRootNode()->getChild("ground");
    ASSERT_NE(nullptr, groundNode);
    const auto* const edge = dynamic_cast<Core::ColliderEdge*>(groundNode->findComponent("Core.ColliderEdge", false));
    ASSERT_NE(nullptr, edge);
    ASSERT_EQ(3u, edge->getPoints().getCount());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(points[i][0], edge->getPoints().getPoint(i).x) << i;
        EXPECT_FLOAT_EQ(points[i][1], edge->getPoints().getPoint(i).y) << i;
    }

    const auto* const grid = dynamic_cast<Core::IsoTiledLayer*>(loaded->getLayer(3));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(1, grid->getGridCentre().x);
    EXPECT_EQ(0, grid->getGridCentre().y);
    EXPECT_EQ((std::vector<u32>{1, 2, 3}),
              (std::vector<u32>{CellProperty(*grid, 0, 0), CellProperty(*grid, 1, 0), CellProperty(*grid, 2, 0)}));
    EXPECT_EQ((std::vector<u32>{4, 5, 6}),
              (std::vector<u32>{CellProperty(*grid, 0, 1), CellProperty(*grid, 1, 1), CellProperty(*grid, 2, 1)}));
    loaded->Release();
}

// Without a map to take them, the layers go, and the nodes bound into them with
// them; the loader must not look at those nodes afterwards.
TEST_F(LevelFileTest, LayersWithoutAMapAreDroppedWithTheNodesInThem)
{
    ObjFileWriter::Object inner = LevelObj(2, "Core.Node");
    inner.m_Values.String("Name", "inner");
    writeFile("nomap.tmap", LevelFileWriter::TiledMap(0x20001)
                                .Cont({LevelObj(0, "Core.Node"), LayerObj(1, "Core.OrthoTiledLayer", "layer", 0), inner})
                                .Binds({{1, 0, 1}, {2, 1, 1}})
                                .File());
    mount();
    CU::Component* const root = instantiate("nomap.tmap");
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(m_Log.contains("object 0 is no tiled map; its 1 layers are dropped"));
    root->Release();
}

TEST_F(LevelFileTest, OlderMapTurnsLevelObjectsIntoNodesWithTheirEntity)
{
    const uint32_t nLayerClass = CU::FClass::hashName("Core.TiledMapLayer");
    const uint32_t nLevelObject = CU::FClass::hashName("Core.LevelObj");
    for (const uint32_t nVersion : {0x10002u, 0x10003u}) {
        ObjFileWriter::LegacyObject root{"", "Level2D", {}};
        root.m_Values.U32("ClassID", CU::FClass::hashName("Core.Level2D"));
        ObjFileWriter::LegacyObject layer{"Level2D", "front", {}};
        layer.m_Values.U32("ClassID", nLayerClass).U32("LayerType", 0).U32("LayerIndex", 0).String("Name", "front");
        ObjFileWriter::LegacyObject hero{"front", "hero", {}};
        hero.m_Values.U32("ClassID", nLevelObject)
            .String("Name", "hero")
            .String("FileName", "npc/hero.sprt")
            .Floats("Position", VT_VECTOR2, {3.0f, 4.0f})
            .Float("Rotation", 90.0f)
            .Floats("Scale", VT_VECTOR2, {2.0f, 2.0f});
        ObjFileWriter::LegacyObject prefab{"front", "prefab", {}};
        prefab.m_Values.U32("ClassID", nLevelObject)
            .String("Name", "prefab")
            .String("FileName", "npc/other.obj")
            .Floats("Position", VT_VECTOR2, {0.0f, 0.0f})
            .Float("Rotation", 0.0f)
            .Floats("Scale", VT_VECTOR2, {1.0f, 1.0f});

        Core::TiledMap* const loaded = loadMap(
            "old.tmap", LevelFileWriter::TiledMap(nVersion).LegacyCont({root, layer, hero, prefab}).File());
        ASSERT_NE(nullptr, loaded);
        ASSERT_EQ(1u, loaded->getLayerCount()) << std::hex << nVersion;
        Core::Node* const layerRoot = loaded->getLayer(0)->getRootNode();
        EXPECT_EQ(nullptr, layerRoot->getChild("prefab"));
        Core::Node* const node = layerRoot->getChild("hero");
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(Math::Vector3(3.0f, 4.0f, 0.0f), node->getPosition());
        EXPECT_NEAR(0.7071f, node->getOrientation().w, 1e-4f);
        EXPECT_NEAR(0.0f, node->getOrientation().x, 1e-4f);
        EXPECT_NEAR(0.0f, node->getOrientation().y, 1e-4f);
        EXPECT_NEAR(0.7071f, node->getOrientation().z, 1e-4f);
        EXPECT_EQ(Math::Vector3(2.0f, 2.0f, 1.0f), node->getScale());
        EXPECT_NE(nullptr, dynamic_cast<Core::Sprite*>(node->getAttachedObject()));
        loaded->Release();
    }
}

TEST_F(LevelFileTest, OlderExtraBytesReachOnlyObjectsReadBefore)
{
    writeFile("old.tmap",
              LevelFileWriter::TiledMap(0x10003)
                  .Chunk(LevelFileWriter::EXTA, LevelFileWriter::ExtaContent(std::vector<LevelFileWriter::ExtraByName>{
                                                    {"late", {1, 2, 3, 4}}}))
                  .LegacyCont({{"Level2D", "late", {}}, {"Level2D", "early", {}}})
                  .Chunk(LevelFileWriter::EXTA, LevelFileWriter::ExtaContent(std::vector<LevelFileWriter::ExtraByName>{
                                                    {"early", {5, 6}}}))
                  .File());
    mount();
    CU::IObjectLoader* const loader = load("old.tmap");
    ASSERT_NE(nullptr, loader);
    const CU::Component::CreateData* const late = loader->findRecord(1);
    const CU::Component::CreateData* const early = loader->findRecord(2);
    ASSERT_NE(nullptr, late);
    ASSERT_NE(nullptr, early);
    EXPECT_EQ(0u, late->m_nExtraSize);
    ASSERT_EQ(2u, early->m_nExtraSize);
    EXPECT_EQ(5, early->m_pExtraBytes[0]);
    loader->Release();
}

TEST_F(LevelFileTest, DamagedFilesAreRefusedOrCutWithAClearLine)
{
    // Wrong magic: the message, no records.
    writeFile("wrong.tmap", TestSupport::ObjFileWriter(0x20001).Cont({LevelObj(0, "Core.TiledMap")}).File());
    writeFile("wrong.bmap", TestSupport::ObjFileWriter(0x20001).Cont({LevelObj(0, "Core.SceneManager")}).File());
    // Unlisted version: nothing, quietly.
    writeFile("future.tmap", LevelFileWriter::TiledMap(0x30001).Cont({LevelObj(0, "Core.TiledMap")}).File());
    // An extra-data entry that counts more bytes than the file has.
    std::vector<uint8_t> overrun;
    ValueSetWriter::PutU32(overrun, 1);
    ValueSetWriter::PutU32(overrun, 0);
    ValueSetWriter::PutU32(overrun, 0x7FFFFFF0);
    writeFile("overrun.tmap",
              LevelFileWriter::TiledMap(0x20001).Cont({LevelObj(0, "Core.TiledMap")}).Chunk(LevelFileWriter::EXTA, overrun).File());
    mount();

    for (const char* name : {"wrong.tmap", "wrong.bmap", "future.tmap"}) {
        CU::IObjectLoader* const loader = load(name);
        ASSERT_NE(nullptr, loader) << name;
        EXPECT_TRUE(loader->getRecords().empty()) << name;
        loader->Release();
    }
    EXPECT_TRUE(m_Log.contains("Loading TiledMap file [wrong.tmap] failed, not a valid TiledMap file."));
    EXPECT_TRUE(m_Log.contains("Loading Level3D file [wrong.bmap] failed, not a valid Level3D file."));
    EXPECT_FALSE(m_Log.contains("future.tmap"));

    CU::IObjectLoader* const loader = load("overrun.tmap");
    ASSERT_NE(nullptr, loader);
    ASSERT_NE(nullptr, loader->findRecord(0));
    EXPECT_EQ(0u, loader->findRecord(0)->m_nExtraSize);
    EXPECT_TRUE(m_Log.contains("extra data of object [0] counts 2147483632 bytes"));
    loader->Release();

    // A map file whose object 0 is no map gives an empty map.
    writeFile("node.tmap", LevelFileWriter::TiledMap(0x20001).Cont({LevelObj(0, "Core.Node")}).File());
    mount();
    Core::TiledMap* const map = Core::TiledMap::Load("node.tmap", Math::Vector3(2.0f, 2.0f, 1.0f));
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(0u, map->getLayerCount());
    EXPECT_TRUE(m_Log.contains("gives no tiled map"));
    map->Release();
}

TEST_F(LevelFileTest, LoadAppliesAScaleOtherThanOne)
{
    const std::vector<unsigned char> file = LevelFileWriter::TiledMap(0x20001).Cont({LevelObj(0, "Core.TiledMap")}).File();
    Core::TiledMap* const plain = loadMap("plain.tmap", file);
    EXPECT_EQ(Math::Vector3(1.0f, 1.0f, 1.0f), plain->getRootNode()->getScale());
    plain->Release();
    Core::TiledMap* const scaled = loadMap("scaled.tmap", file, Math::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(Math::Vector3(2.0f, 2.0f, 1.0f), scaled->getRootNode()->getScale());
    scaled->Release();
}

TEST_F(LevelFileTest, OlderLevel3DTurnsTheEnvironmentIntoALightNode)
{
    ObjFileWriter::LegacyObject root{"", "Level3D", {}};
    root.m_Values.U32("ClassID", CU::FClass::hashName("Core.Level3D"));
    ObjFileWriter::LegacyObject sun{"Level3D", "sun", {}};
    sun.m_Values.U32("ClassID", CU::FClass::hashName("Core.Environment")).Floats("LightDir", 13, {0.0f, -1.0f, 0.0f});
    ObjFileWriter::LegacyObject box{"Level3D", "crate", {}};
    box.m_Values.U32("ClassID", CU::FClass::hashName("Core.LevelObj"))
        .String("Name", "crate")
        .String("FileName", "props/crate.mdl")
        .U32("ShapeType", 1)
        .Floats("Position", 13, {1.0f, 2.0f, 3.0f})
        .Floats("Orientation", 15, {1.0f, 0.0f, 0.0f, 0.0f})
        .Floats("Scale", 13, {1.0f, 1.0f, 1.0f});
    writeFile("room.bmap", LevelFileWriter::Level3D(0x10002).LegacyCont({root, sun, box}).File());
    mount();
    CU::IObjectLoader* const loader = load("room.bmap");
    ASSERT_NE(nullptr, loader);
    // Names: Level3D 0, sun 1, crate 2; then the crate's model 3, its collider 4, the light 5.
    const CU::Component::CreateData* const light = loader->findRecord(1);
    ASSERT_NE(nullptr, light);
    EXPECT_EQ("Core.Node", light->m_ClassName);
    EXPECT_EQ("(Light)", light->m_pValues->get<Utils::String>("Name", ""));
    EXPECT_EQ(Math::Vector3(0.0f, 50.0f, 0.0f), light->m_pValues->get<Math::Vector3>("Position", Math::Vector3::ZERO));
    const CU::Component::CreateData* const crate = loader->findRecord(2);
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ("Core.Node", crate->m_ClassName);
    ASSERT_NE(nullptr, loader->findRecord(3));
    EXPECT_EQ("Core.Model", loader->findRecord(3)->m_ClassName);
    ASSERT_NE(nullptr, loader->findRecord(4));
    EXPECT_EQ("Core.ColliderBox", loader->findRecord(4)->m_ClassName);
    ASSERT_NE(nullptr, loader->findRecord(5));
    EXPECT_EQ("Core.DirectionalLight", loader->findRecord(5)->m_ClassName);
    std::vector<CU::Component::CreateData*> components;
    loader->getComponentRecords(2, components);
    ASSERT_EQ(2u, components.size());
    loader->getComponentRecords(1, components);
    ASSERT_EQ(1u, components.size());
    EXPECT_EQ(5u, components[0]->m_nObjectId);
    loader->Release();
}

namespace {

// The particle effect a level places on a node: the wrapper of the stored
// file, its systems shown and running, or hidden when stored hidden.
class LevelParticleTest : public LevelFileTest, public testing::WithParamInterface<uint32_t>
{
protected:
    // The level of the parameter's version whose node "torch" carries the
    // effect of the file (a level object of the older version).
    std::vector<unsigned char> torchLevel(const char* particleFile, bool bInitVisible)
    {
        if (GetParam() == 0x20001) {
            ObjFileWriter::Object scene = LevelObj(0, "Core.SceneManager");
            ObjFileWriter::Object node = LevelObj(1, "Core.Node");
            node.m_Values.String("Name", "torch").Floats("Position", 13, {1.0f, 2.0f, 3.0f});
            ObjFileWriter::Object effect = LevelObj(2, "Core.ParSysWrapper");
            effect.m_Values.Bool("InitVisible", bInitVisible).String("FileName", particleFile);
            return LevelFileWriter::Level3D(0x20001)
                .Cont({scene, node, effect})
                .Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 1, ObjFileWriter::BIND_COMPONENT}})
                .File();
        }
        ObjFileWriter::LegacyObject root{"", "Level3D", {}};
        root.m_Values.U32("ClassID", CU::FClass::hashName("Core.Level3D"));
        ObjFileWriter::LegacyObject torch{"Level3D", "torch", {}};
        torch.m_Values.U32("ClassID", CU::FClass::hashName("Core.LevelObj"))
            .String("Name", "torch")
            .String("FileName", particleFile)
            .Bool("InitVisible", bInitVisible)
            .Floats("Position", 13, {1.0f, 2.0f, 3.0f})
            .Floats("Orientation", 15, {1.0f, 0.0f, 0.0f, 0.0f})
            .Floats("Scale", 13, {1.0f, 1.0f, 1.0f});
        return LevelFileWriter::Level3D(GetParam()).LegacyCont({root, torch}).File();
    }

    Core::SceneManager* loadLevel(const std::vector<unsigned char>& bytes)
    {
        writeFile("room.bmap", bytes);
        mount();
        CU::Component* const instance = instantiate("room.bmap");
        Core::SceneManager* const scene = dynamic_cast<Core::SceneManager*>(instance);
        if (!scene && instance)
            instance->Release();
        return scene;
    }
};

// Every particle system below the wrapper node, with its visibility.
void CollectSystems(const Core::Node& node, std::vector<Core::ParticleSystem*>& out)
{
    if (auto* const system = dynamic_cast<Core::ParticleSystem*>(node.getAttachedObject()))
        out.push_back(system);
    for (const Core::Node* child : node.getChildNodes())
        CollectSystems(*child, out);
}

} // namespace

TEST_P(LevelParticleTest, ANodesEffectComesFromItsParticleFileShownOrHidden)
{
    writeFile("fx/fire.ptl3", TestSupport::WriteSamplePtl3(0x30001));
    for (const bool bInitVisible : {true, false}) {
        SCOPED_TRACE(bInitVisible);
        Core::SceneManager* const scene = loadLevel(torchLevel("fx/fire.ptl3", bInitVisible));
        ASSERT_NE(nullptr, scene);
        Core::Node* const torch = scene->getRootNode()->getChild("torch");
        ASSERT_NE(nullptr, torch);
        EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), torch->getPosition());
        auto* const wrapper = dynamic_cast<Core::ParSysWrapper*>(torch->getAttachedObject());
        ASSERT_NE(nullptr, wrapper);
        EXPECT_EQ("fx/fire.ptl3", wrapper->getFileName());
        EXPECT_EQ(torch, wrapper->getWrapperNode()->getParentNode()) << "the effect hangs under its node";
        EXPECT_EQ(bInitVisible, wrapper->isVisible());
        std::vector<Core::ParticleSystem*> systems;
        CollectSystems(*wrapper->getWrapperNode(), systems);
        ASSERT_EQ(2u, systems.size());
        for (const Core::ParticleSystem* system : systems)
            EXPECT_EQ(bInitVisible, system->isVisible()) << system->m_Name;
        // Ready to run: its emitters are on.
        auto* const ring = dynamic_cast<Core::ParticleEmitter*>(wrapper->findNamedObject("ring"));
        ASSERT_NE(nullptr, ring);
        EXPECT_TRUE(ring->isEnabled());
        EXPECT_TRUE(wrapper->getAutoStart());
        // Shown again, the whole effect shows, but for a system stored hidden.
        systems[0]->setInitVisible(false);
        wrapper->setVisible(true);
        EXPECT_FALSE(systems[0]->isVisible());
        EXPECT_TRUE(systems[1]->isVisible());
        scene->Release();
    }
}

TEST_P(LevelParticleTest, AnEffectWhoseFileDoesNotLoadIsLeftOutWithALine)
{
    Core::SceneManager* const scene = loadLevel(torchLevel("fx/absent.ptl3", true));
    ASSERT_NE(nullptr, scene);
    Core::Node* const torch = scene->getRootNode()->getChild("torch");
    ASSERT_NE(nullptr, torch);
    EXPECT_EQ(nullptr, torch->getAttachedObject());
    EXPECT_TRUE(m_Log.contains("particle file [fx/absent.ptl3] gives no effect; nothing created")) << m_Log.lines().size();
    scene->Release();
}

INSTANTIATE_TEST_SUITE_P(CurrentAndOlder, LevelParticleTest, testing::Values(0x20001u, 0x10002u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 0x20001u ? std::string("current") : std::string("older");
                         });

TEST_F(LevelFileTest, ContentDumpShowsLayersInDrawingOrderWithTheirCellsAndNodes)
{
    writeFile("sample.tmap", TestSupport::WriteSampleTiledMap(0x20001));
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("sample.tmap", false, out));
    const size_t front = out.find("  layer 0 \"front\" Core.OrthoTiledLayer\n");
    const size_t back = out.find("  layer 1 \"back\" Core.OrthoTiledLayer\n    ParallaxRatio = 0.5 0\n");
    const size_t iso = out.find("  layer 2 \"iso\" Core.IsoTiledLayer\n    ParallaxRatio = 0 0\n"
                                "    grid 3 2 tile 64 32 centre 1 0 offset 0 0\n    cells 1 2 3\n    cells 4 5 6\n");
    const size_t last = out.find("  default layer \"##Default\"");
    ASSERT_NE(std::string::npos, front) << out;
    EXPECT_LT(front, out.find("    Core.Node \"ground\"")) << out;
    ASSERT_NE(std::string::npos, back) << out;
    ASSERT_NE(std::string::npos, iso) << out;
    ASSERT_NE(std::string::npos, last) << out;
    EXPECT_LT(front, back);
    EXPECT_LT(back, iso);
    EXPECT_LT(iso, last);
    EXPECT_EQ(std::string::npos, out.find("##bg")) << out;
}

} // namespace ContentTests
