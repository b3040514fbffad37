// The level classes made by name from stored records: the scene manager, and
// the tiled map with its layers through the descriptor templates, over
// stand-ins that offer the map and layer interfaces the descriptors call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Component/cu_Object.h"
#include "Engine/Classes/core_TiledMapDescriptors.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneManager.h"
#include "StoredRecord.h"
#include "TestSupport/LogCapture.h"

namespace LevelClassesTest {

class MapStandIn;
class LayerStandIn;
class OrthoStandIn;
class IsoStandIn;

} // namespace LevelClassesTest

namespace Core {
// Names of their own: the real map classes take the "Core." names.
CORE_ENGINE_CLASS(LevelClassesTest::MapStandIn, CU::Object, "DescTest.TiledMap");
CORE_ENGINE_CLASS(LevelClassesTest::LayerStandIn, CU::Object, "DescTest.TiledMapLayer");
CORE_ENGINE_CLASS(LevelClassesTest::OrthoStandIn, LevelClassesTest::LayerStandIn, "DescTest.OrthoTiledLayer");
CORE_ENGINE_CLASS(LevelClassesTest::IsoStandIn, LevelClassesTest::LayerStandIn, "DescTest.IsoTiledLayer");
} // namespace Core

namespace LevelClassesTest {

class MapStandIn : public CU::Object
{
public:
    static MapStandIn* Create() { return new MapStandIn(); }

    bool getUsePhysics() const { return m_bUsePhysics; }
    void setUsePhysics(bool bUse) { m_bUsePhysics = bUse; }
    u32 getSystemUnit() const { return m_nSysUnit; }
    void setSystemUnit(u32 nUnit) { m_nSysUnit = nUnit; }
    const Math::Vector2& getGravity() const { return m_Gravity; }
    void setGravity(const Math::Vector2& gravity) { m_Gravity = gravity; }

private:
    MapStandIn() { setClass(Core::GetEngineClass<MapStandIn>()); }

    bool m_bUsePhysics = false;
    u32 m_nSysUnit = 64;
    Math::Vector2 m_Gravity{0.0f, -9.8f};
};

class LayerStandIn : public CU::Object
{
public:
    const Utils::String& getName() const { return m_Name; }
    void setName(const Utils::String& name) { m_Name = name; }
    u32 GetIndex() const { return m_nIndex; }

    u32 m_nIndex = 0xFFFFFFFF; // no owner

protected:
    explicit LayerStandIn(const Utils::String& name) : m_Name(name) {}

private:
    Utils::String m_Name;
};

class OrthoStandIn : public LayerStandIn
{
public:
    static OrthoStandIn* Create(const Utils::String& name) { return new OrthoStandIn(name); }

    const Math::Vector2& getParallaxRatio() const { return m_Ratio; }
    void setParallaxRatio(const Math::Vector2& ratio) { m_Ratio = ratio; }

private:
    explicit OrthoStandIn(const Utils::String& name) : LayerStandIn(name)
    {
        setClass(Core::GetEngineClass<OrthoStandIn>());
    }

    Math::Vector2 m_Ratio{0.0f, 0.0f};
};

class IsoStandIn : public LayerStandIn
{
public:
    static IsoStandIn* Create(const Utils::String& name, const Utils::String& background, const Utils::Dim<int>& mapSize,
                              const Utils::Dim<int>& tileSize)
    {
        return new IsoStandIn(name, background, mapSize, tileSize);
    }

    const Utils::Dim<int>& getMapSize() const { return m_MapSize; }
    bool setMapSize(const Utils::Dim<int>& size)
    {
        if (size == m_MapSize)
            return false;
        m_MapSize = size;
        m_Cells.assign(size_t(size.width) * size_t(size.height), 0u);
        return true;
    }
    const Utils::Dim<int>& getTileSize() const { return m_TileSize; }
    const Utils::Point<int>& getMapOffset() const { return m_Offset; }
    void setMapOffset(const Utils::Point<int>& offset) { m_Offset = offset; }
    void setGridProp(const Utils::Point<int>& locale, u32 nProperty)
    {
        const int x = (m_MapSize.width - 1) / 2 + locale.x;
        const int y = (m_MapSize.height - 1) / 2 + locale.y;
        ASSERT_TRUE(x >= 0 && x < m_MapSize.width && y >= 0 && y < m_MapSize.height) << locale.x << ", " << locale.y;
        m_Cells[size_t(y) * size_t(m_MapSize.width) + size_t(x)] = nProperty;
    }
    // Row by row.
    const std::vector<u32>& cells() const { return m_Cells; }

    Utils::String m_Background;

private:
    IsoStandIn(const Utils::String& name, const Utils::String& background, const Utils::Dim<int>& mapSize,
               const Utils::Dim<int>& tileSize)
        : LayerStandIn(name), m_Background(background), m_TileSize(tileSize)
    {
        setClass(Core::GetEngineClass<IsoStandIn>());
        setMapSize(mapSize);
    }

    Utils::Dim<int> m_MapSize;
    Utils::Dim<int> m_TileSize;
    Utils::Point<int> m_Offset;
    std::vector<u32> m_Cells;
};

} // namespace LevelClassesTest

namespace Core {
using namespace LevelClassesTest;
CU::FClass* EngineClass<MapStandIn>::newDescriptor() { return new TiledMapDescriptor<MapStandIn>(); }
CU::FClass* EngineClass<LayerStandIn>::newDescriptor() { return new TiledMapLayerDescriptor<LayerStandIn>(); }
CU::FClass* EngineClass<OrthoStandIn>::newDescriptor()
{
    return new OrthoTiledLayerDescriptor<LayerStandIn, OrthoStandIn>();
}
CU::FClass* EngineClass<IsoStandIn>::newDescriptor() { return new IsoTiledLayerDescriptor<LayerStandIn, IsoStandIn>(); }
} // namespace Core

namespace LevelClassesTest {
namespace {

using DescriptorTest::StoredRecord;
using DescriptorTest::Words;
using TestSupport::ValueSetWriter;

enum : uint32_t
{
    VT_VECTOR2 = 12,
    VT_VECTOR3 = 13,
    VT_COLOUR = 16,
    VT_DIM_INT = 23,
    VT_POINT_INT = 25,
};

const char* const MAP = "DescTest.TiledMap";
const char* const LAYER = "DescTest.TiledMapLayer";
const char* const ORTHO = "DescTest.OrthoTiledLayer";
const char* const ISO = "DescTest.IsoTiledLayer";

CU::ComponentService* Service()
{
    Core::RegisterEngineClasses();
    static const bool s_bRegistered = [] {
        Core::RegisterEngineClass<MapStandIn>();
        Core::RegisterEngineClass<LayerStandIn>();
        Core::RegisterEngineClass<OrthoStandIn>();
        Core::RegisterEngineClass<IsoStandIn>();
        return true;
    }();
    (void)s_bRegistered;
    return CU::ComponentService::getInstance();
}

const CU::FClass* Descriptor(const char* name)
{
    return Service()->FindClass(Utils::String(name));
}

std::vector<std::string> Keys(const char* name)
{
    std::vector<std::string> keys;
    for (const Utils::String& key : Descriptor(name)->getPropertyKeys())
        keys.push_back(key.c_str());
    return keys;
}

TEST(LevelClasses, AreRegisteredWithTheirKeysAndHints)
{
    struct Case
    {
        const char* name;
        const char* parent;
        bool bCreatable;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {MAP, "CU.Object", true, {"UsePhys", "SysUnit", "Gravity"}},
        {LAYER, "CU.Object", false, {"Name", "LayerIndex"}},
        {ORTHO, LAYER, true, {"Name", "LayerIndex", "ParallaxRatio"}},
        {"Core.SceneManager", "CU.Object", true, {"Ambient", "UsePhys", "PhysScale", "Gravity"}},
    };
    for (const Case& c : cases) {
        const CU::FClass* const descriptor = Descriptor(c.name);
        ASSERT_NE(nullptr, descriptor) << c.name;
        ASSERT_NE(nullptr, descriptor->getParent()) << c.name;
        EXPECT_EQ(c.parent, descriptor->getParent()->getName()) << c.name;
        EXPECT_EQ(c.keys, Keys(c.name)) << c.name;
        CU::Component* const object = Service()->CreateObject(c.name);
        EXPECT_EQ(c.bCreatable, object != nullptr) << c.name;
        if (object)
            object->Release();
    }
    EXPECT_EQ((std::vector<std::string>{"Name", "LayerIndex", "MapSize", "TileSize", "MapOffset"}), Keys(ISO));

    // Flags, descriptions and what tools show: the physics settings only with physics on.
    for (const char* name : {MAP, "Core.SceneManager"}) {
        const CU::IProperty* const usePhys = Descriptor(name)->findProperty("UsePhys");
        EXPECT_EQ(1u, usePhys->getFlags()) << name;
        EXPECT_EQ("UsePhysics", usePhys->getDescription()) << name;
        EXPECT_EQ("UsePhys", usePhys->getDisplayName()) << name;
    }
    EXPECT_EQ("SystemUnit", Descriptor(MAP)->findProperty("SysUnit")->getDescription());
    EXPECT_EQ("AmbientColour", Descriptor("Core.SceneManager")->findProperty("Ambient")->getDescription());
    MapStandIn* const map = MapStandIn::Create();
    for (const char* key : {"SysUnit", "Gravity"}) {
        EXPECT_FALSE(Descriptor(MAP)->findProperty(key)->isVisible(map)) << key;
        map->setUsePhysics(true);
        EXPECT_TRUE(Descriptor(MAP)->findProperty(key)->isVisible(map)) << key;
        map->setUsePhysics(false);
    }
    map->Release();
    Core::SceneManager* const scene = Core::SceneManager::create();
    for (const char* key : {"PhysScale", "Gravity"}) {
        EXPECT_FALSE(Descriptor("Core.SceneManager")->findProperty(key)->isVisible(scene)) << key;
        scene->setUsePhysics(true);
        EXPECT_TRUE(Descriptor("Core.SceneManager")->findProperty(key)->isVisible(scene)) << key;
        scene->setUsePhysics(false);
    }
    scene->Release();
    const CU::IProperty* const index = Descriptor(ORTHO)->findProperty("LayerIndex");
    EXPECT_TRUE(index->isReadOnly());
    EXPECT_FALSE(index->isVisible(nullptr));
    EXPECT_TRUE(Descriptor(ISO)->findProperty("TileSize")->isReadOnly());
}

// A stored record of the class, what it should make, and the log line a
// refused or ignored value leaves.
struct RecordCase
{
    const char* what;
    const char* className;
    ValueSetWriter values;
    std::vector<uint8_t> extraBytes;
    std::function<void(CU::Component*)> expect; // null: nothing is made
    const char* logged;                        // null: nothing logged
};

void RunCases(const std::vector<RecordCase>& cases)
{
    Service();
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        StoredRecord record(c.className, c.values, c.extraBytes);
        CU::Component* const object = record.Create();
        if (c.expect) {
            ASSERT_NE(nullptr, object);
            EXPECT_TRUE(object->isClass(c.className));
            c.expect(object);
        } else {
            EXPECT_EQ(nullptr, object);
        }
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged)) << "log lacks: " << c.logged;
        else
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST(LevelClasses, MapRecordsSetThePhysicsSettings)
{
    auto expectMap = [](bool bUse, u32 nUnit, Math::Vector2 gravity) {
        return [=](CU::Component* object) {
            const MapStandIn* const map = static_cast<MapStandIn*>(object);
            EXPECT_EQ(bUse, map->getUsePhysics());
            EXPECT_EQ(nUnit, map->getSystemUnit());
            EXPECT_EQ(gravity, map->getGravity());
        };
    };
    RunCases({
        {"no values: the defaults", MAP, ValueSetWriter(), {}, expectMap(false, 64, {0.0f, -9.8f}), nullptr},
        {"every value", MAP, ValueSetWriter().Bool("UsePhys", true).U32("SysUnit", 32).Floats("Gravity", VT_VECTOR2, {1, -20}),
         {}, expectMap(true, 32, {1.0f, -20.0f}), nullptr},
        {"a unit of 0 would divide by zero", MAP, ValueSetWriter().U32("SysUnit", 0), {},
         expectMap(false, 64, {0.0f, -9.8f}), "system unit of 0"},
        {"values of other types are ignored", MAP,
         ValueSetWriter().I32("SysUnit", 16).U32("UsePhys", 1).Floats("Gravity", VT_VECTOR3, {0, -1, 0}), {},
         expectMap(false, 64, {0.0f, -9.8f}), nullptr},
    });
}

TEST(LevelClasses, LayerRecordsNameTheLayerAndIgnoreTheirStoredIndex)
{
    RunCases({
        {"an ortho layer", ORTHO,
         ValueSetWriter().String("Name", "far hills").U32("LayerIndex", 2).Floats("ParallaxRatio", VT_VECTOR2, {0.5f, 0}),
         {},
         [](CU::Component* object) {
             const OrthoStandIn* const layer = static_cast<OrthoStandIn*>(object);
             EXPECT_EQ("far hills", layer->getName());
             EXPECT_EQ(Math::Vector2(0.5f, 0.0f), layer->getParallaxRatio());
             EXPECT_EQ(0xFFFFFFFFu, layer->GetIndex()) << "the stored index is the loader's business";
         },
         nullptr},
        {"an ortho layer without values", ORTHO, ValueSetWriter(), {},
         [](CU::Component* object) {
             const OrthoStandIn* const layer = static_cast<OrthoStandIn*>(object);
             EXPECT_TRUE(layer->getName().empty());
             EXPECT_EQ(Math::Vector2(0.0f, 0.0f), layer->getParallaxRatio());
         },
         nullptr},
        {"the abstract layer class", LAYER, ValueSetWriter().String("Name", "legacy"), {}, nullptr, nullptr},
    });
}

TEST(LevelClasses, IsoLayerRecordsTakeTheirCellsRowByRow)
{
    const ValueSetWriter grid3x2 = ValueSetWriter()
                                       .String("Name", "iso")
                                       .Ints("MapSize", VT_DIM_INT, {3, 2})
                                       .Ints("TileSize", VT_DIM_INT, {64, 32})
                                       .Ints("MapOffset", VT_POINT_INT, {2, 1});
    auto expectCells = [](std::vector<u32> cells) {
        return [cells](CU::Component* object) {
            const IsoStandIn* const layer = static_cast<IsoStandIn*>(object);
            EXPECT_EQ("iso", layer->getName());
            EXPECT_TRUE(layer->m_Background.empty());
            EXPECT_EQ(Utils::Dim<int>(3, 2), layer->getMapSize());
            EXPECT_EQ(Utils::Dim<int>(64, 32), layer->getTileSize());
            EXPECT_EQ(Utils::Point<int>(2, 1), layer->getMapOffset());
            EXPECT_EQ(cells, layer->cells());
        };
    };
    RunCases({
        {"cells 1 to 6", ISO, grid3x2, Words({1, 2, 3, 4, 5, 6}), expectCells({1, 2, 3, 4, 5, 6}), nullptr},
        {"no cell bytes", ISO, grid3x2, {}, expectCells({0, 0, 0, 0, 0, 0}), nullptr},
        {"bytes past the grid are not read", ISO, grid3x2, Words({1, 2, 3, 4, 5, 6, 7, 8}),
         expectCells({1, 2, 3, 4, 5, 6}), nullptr},
        {"a later map size decides the cells read", ISO,
         ValueSetWriter(grid3x2).Ints("MapSize", VT_DIM_INT, {2, 2}), Words({9, 8, 7, 6}),
         [](CU::Component* object) {
             EXPECT_EQ((std::vector<u32>{9, 8, 7, 6}), static_cast<IsoStandIn*>(object)->cells());
         },
         nullptr},
        {"cells short of the grid", ISO, grid3x2, Words({1, 2, 3, 4, 5}), nullptr, "bytes of cells"},
        {"a cell cut short", ISO, grid3x2, std::vector<uint8_t>(23, 1), nullptr, "bytes of cells"},
        {"no tile size", ISO, ValueSetWriter().Ints("MapSize", VT_DIM_INT, {3, 2}), {}, nullptr, "lacks"},
        {"no map size", ISO, ValueSetWriter().Ints("TileSize", VT_DIM_INT, {64, 32}), {}, nullptr, "lacks"},
        {"a map size of the wrong type", ISO,
         ValueSetWriter().Floats("MapSize", 24, {3, 2}).Ints("TileSize", VT_DIM_INT, {64, 32}), {}, nullptr, "lacks"},
        {"an empty grid", ISO,
         ValueSetWriter().Ints("MapSize", VT_DIM_INT, {0, 2}).Ints("TileSize", VT_DIM_INT, {64, 32}), {}, nullptr,
         "no layer made"},
        {"a negative grid", ISO,
         ValueSetWriter().Ints("MapSize", VT_DIM_INT, {-3, -2}).Ints("TileSize", VT_DIM_INT, {64, 32}), Words({1}),
         nullptr, "no layer made"},
        {"a huge grid", ISO,
         ValueSetWriter().Ints("MapSize", VT_DIM_INT, {0x7FFFFFFF, 0x7FFFFFFF}).Ints("TileSize", VT_DIM_INT, {64, 32}),
         {}, nullptr, "no layer made"},
        {"a flat tile", ISO,
         ValueSetWriter().Ints("MapSize", VT_DIM_INT, {3, 2}).Ints("TileSize", VT_DIM_INT, {64, 0}), {}, nullptr,
         "no layer made"},
        {"a huge size set later is refused", ISO,
         ValueSetWriter(grid3x2).Ints("MapSize", VT_DIM_INT, {100000, 100000}), Words({1, 2, 3, 4, 5, 6}),
         expectCells({1, 2, 3, 4, 5, 6}), "refused"},
    });
}

TEST(LevelClasses, SceneRecordsSetTheSceneSettings)
{
    auto expectScene = [](Math::ColourValue ambient, bool bUse, float fScale, Math::Vector2 gravity) {
        return [=](CU::Component* object) {
            const Core::SceneManager* const scene = static_cast<Core::SceneManager*>(object);
            EXPECT_EQ(ambient, scene->getAmbientColour());
            EXPECT_EQ(bUse, scene->getUsePhysics());
            EXPECT_EQ(fScale, scene->getPhysicsScale());
            EXPECT_EQ(gravity, scene->getGravity());
        };
    };
    const Math::ColourValue grey(0.3f, 0.3f, 0.3f, 1.0f);
    RunCases({
        {"no values: the defaults", "Core.SceneManager", ValueSetWriter(), {},
         expectScene(grey, false, 1.0f, {0.0f, -9.8f}), nullptr},
        {"every value", "Core.SceneManager",
         ValueSetWriter()
             .Floats("Ambient", VT_COLOUR, {0.5f, 0.25f, 0, 1})
             .Bool("UsePhys", true)
             .Float("PhysScale", 0.5f)
             .Floats("Gravity", VT_VECTOR3, {1, -3, 7}),
         {}, expectScene(Math::ColourValue(0.5f, 0.25f, 0, 1), true, 0.5f, {1.0f, -3.0f}), nullptr},
        {"a planar gravity is of another type", "Core.SceneManager",
         ValueSetWriter().Floats("Gravity", VT_VECTOR2, {0, -3}), {}, expectScene(grey, false, 1.0f, {0.0f, -9.8f}),
         nullptr},
    });
    Core::SceneManager* const scene = Core::SceneManager::create();
    scene->setGravity(Math::Vector2(2.0f, -5.0f));
    CU::IValue* const gravity = Descriptor("Core.SceneManager")->findProperty("Gravity")->createValue(scene);
    ASSERT_NE(nullptr, gravity);
    ASSERT_NE(nullptr, gravity->as<Math::Vector3>());
    EXPECT_EQ(Math::Vector3(2.0f, -5.0f, 0.0f), *gravity->as<Math::Vector3>());
    delete gravity;
    scene->Release();
}

} // namespace
} // namespace LevelClassesTest
