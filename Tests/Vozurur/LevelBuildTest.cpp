// Building a stage: the physics world and the map on the scene, the hero,
// monsters, chests, items, door and key at the map's points, monster names
// and behaviours, the launch option that forces a monster type, the chapter's
// textures and mask colour, stages built over stages, and the monsters the
// final boss summons.
#include <iterator>
#include <set>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Input/core_GCControllerConnectionEventHandler.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "LibAux/App/aux_Application.h"
#include "StageFixtures.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_Repawn.h"

namespace {

using namespace StageFixtures;

// Spawn point types as the map marks them.
using Point = Vozurur::Repawn;

// The stage of the test map: two hero points, monster points of types
// 1 to 4 (no chapter-0 record of type 3), key, door, two chests, three items
// and a point of type 9.
std::vector<unsigned char> StageMap()
{
    MapWriter map;
    map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    map.Point(objects, Point::PLAYER, 10.0f, 0.0f);
    map.Point(objects, Point::MONSTER1, 100.0f, 0.0f);
    map.Point(objects, Point::MONSTER2, 200.0f, 0.0f);
    map.Point(objects, Point::MONSTER3, 300.0f, 0.0f);
    map.Point(objects, Point::MONSTER4, 400.0f, 0.0f);
    map.Point(objects, Point::PLAYER, 500.0f, 0.0f);
    map.Point(objects, Point::KEY, 600.0f, 0.0f);
    map.Point(objects, Point::DOOR, 700.0f, 0.0f);
    map.Point(objects, Point::CHEST, 800.0f, 0.0f);
    map.Point(objects, Point::CHEST, 900.0f, 0.0f);
    map.Point(objects, Point::ITEM, 1000.0f, 0.0f);
    map.Point(objects, Point::ITEM, 1100.0f, 0.0f);
    map.Point(objects, Point::ITEM, 1200.0f, 0.0f);
    map.Point(objects, 9, 1300.0f, 0.0f);
    return map.MapFile();
}

// A map whose object layer holds one point of each given type, from x = 100 in steps of 100.
std::vector<unsigned char> PointsMap(const std::vector<uint32_t>& types, uint32_t nLayers = 2)
{
    MapWriter map;
    uint32_t layer = 0;
    for (uint32_t i = 0; i < nLayers; ++i)
        layer = map.Layer(i == 1 ? "objects" : "other");
    float x = 100.0f;
    for (const uint32_t type : types) {
        map.Point(nLayers > 1 ? 2 : layer, type, x, 0.0f);
        x += 100.0f;
    }
    return map.MapFile();
}

std::vector<unsigned char> HeroObject()
{
    RecordTree hero("Core.GameObject", "hero");
    hero.Component(0, "Vozurur.Player");
    return hero.ObjectFile();
}

const std::vector<Thing> STAGE_THINGS = {
    {10, 1, 3, "object/chest.obj", Point::CHEST, "chest.ogg", ""},
    {11, 1, 1, "object/vase.obj", Point::ITEM, "vase.ogg", "object/item/break/fx.obj"},
    {12, 1, 2, "object/crate.obj", Point::ITEM, "crate.ogg", "object/item/break/fx.obj"},
    {20, 0, 0, "object/key/key.obj", Point::KEY, "key.ogg", ""},
    {21, 0, 0, "object/door/door.obj", Point::DOOR, "door.ogg", ""},
};

const std::vector<Monster> STAGE_MONSTERS = {
    {1, 0, 1, 301, "monster/archer.obj"},
    {2, 0, 2, 101, "monster/walker.obj"},
    {4, 0, 4, 201, "monster/flyer.obj"},
    {5, 1, 2, 102, "monster/missing.obj"},
    {6, 1, 1, 301, "monster/archer.obj"},
    {7, 2, 2, 101, "monster/walker.obj"},
};

// Everything the stage of StageMap needs.
Files StageFiles()
{
    return Files{
        {"data/things.dbc", ThingTable(STAGE_THINGS)},
        {"data/monster.dbc", MonsterTable(STAGE_MONSTERS)},
        {"map/stage.tmap", StageMap()},
        {"role/warrior/hero.obj", HeroObject()},
        {"role/dead/dead2.obj", SequenceObject("smoke", {"play"})},
        {"monster/archer.obj", PlainObject("archer")},
        {"monster/walker.obj", PlainObject("walker")},
        {"monster/flyer.obj", PlainObject("flyer")},
        {"object/chest.obj", PlainObject("chest")},
        {"object/vase.obj", PlainObject("vase")},
        {"object/crate.obj", PlainObject("crate")},
        {"object/key/key.obj", PlainObject("key")},
        {"object/door/door.obj", PlainObject("door")},
    };
}

Files With(Files files, const Files& more)
{
    for (const auto& file : more)
        files[file.first] = file.second;
    return files;
}

const Vozurur::Item* ItemOf(const Core::GameObject* object)
{
    return object ? dynamic_cast<Vozurur::Item*>(object->findComponent(Utils::String("Vozurur.Item"), false)) : nullptr;
}

// The class of the object's first actor, or "" without one.
std::string BehaviourOf(const Core::GameObject* object)
{
    const CU::Component* const actor = object ? object->findComponent(Utils::String("Core.Actor"), true) : nullptr;
    return actor ? std::string(actor->getClass()->getName()) : std::string();
}

float X(const Core::Node* node)
{
    return node ? node->getPosition().x : -1.0f;
}

// The launch arguments as the program entry would hand them, put back afterwards.
class ArgumentsScope
{
public:
    explicit ArgumentsScope(const std::vector<Utils::String>& arguments)
        : m_Saved(Aux::GetArguments()), m_pRunnable(Aux::Application::getInstance()->GetRunnable())
    {
        Aux::SetupApplication(m_pRunnable, arguments);
    }
    ~ArgumentsScope() { Aux::SetupApplication(m_pRunnable, m_Saved); }

private:
    std::vector<Utils::String> m_Saved;
    Aux::Runnable* m_pRunnable;
};

class LevelBuildTest : public StageTest
{
};

TEST_F(LevelBuildTest, EveryKindOfPointGetsItsObject)
{
    Mount(StageFiles());
    Vozurur::HeroData::getInstance()->m_bHasKey = true;
    Vozurur::PadState::getInstance()->m_bJump = true;
    Build("map/stage.tmap");

    EXPECT_TRUE(Vozurur::Repawn::spawnPoints().empty()) << "the build empties the point list";
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Door", "I-1", "I-2", "I-3", "I-4", "I-5", "Key", "M-1", "M-2",
                                                        "M-3", "Player"}))
        << "nothing at the type-3 point (no record) nor at the type-9 point";

    const float heroX = X(Object("Player"));
    EXPECT_TRUE(heroX == 10.0f || heroX == 500.0f) << heroX;

    const struct
    {
        const char* m_Name;
        float m_fX;
        const char* m_Behaviour;
    } monsters[] = {
        {"M-1", 100.0f, "Vozurur.Archer"},
        {"M-2", 200.0f, "Vozurur.RunMonster"},
        {"M-3", 400.0f, "Vozurur.FlyMonster"},
    };
    for (const auto& m : monsters) {
        EXPECT_EQ(X(Object(m.m_Name)), m.m_fX) << m.m_Name;
        EXPECT_EQ(BehaviourOf(Object(m.m_Name)), m.m_Behaviour) << m.m_Name;
    }
    EXPECT_EQ(Mode()->m_nLivingMonsters, 3);

    int nStarHolders = 0;
    const struct
    {
        const char* m_Name;
        float m_fX;
        uint32_t m_nType;
    } things[] = {
        {"I-1", 800.0f, Point::CHEST},  {"I-2", 900.0f, Point::CHEST},  {"I-3", 1000.0f, Point::ITEM}, {"I-4", 1100.0f, Point::ITEM},
        {"I-5", 1200.0f, Point::ITEM},  {"Door", 700.0f, Point::DOOR},  {"Key", 600.0f, Point::KEY},
    };
    for (const auto& t : things) {
        const Vozurur::Item* const item = ItemOf(Object(t.m_Name));
        ASSERT_NE(item, nullptr) << t.m_Name;
        ASSERT_NE(item->m_pRecord, nullptr) << t.m_Name;
        EXPECT_EQ(item->m_pRecord->m_nType, t.m_nType) << t.m_Name;
        EXPECT_EQ(item->m_nHits, i32(item->m_pRecord->m_nHits)) << t.m_Name;
        EXPECT_EQ(X(Object(t.m_Name)), t.m_fX) << t.m_Name;
        EXPECT_STREQ(Object(t.m_Name)->getFileName().c_str(), item->m_pRecord->m_ObjectFile.c_str()) << t.m_Name;
        nStarHolders += item->m_bHoldsStar ? 1 : 0;
        EXPECT_TRUE(!item->m_bHoldsStar || t.m_nType == Point::ITEM) << t.m_Name;
    }
    EXPECT_EQ(nStarHolders, 1);
    EXPECT_EQ(Mode()->m_pDoor, Object("Door"));

    EXPECT_FLOAT_EQ(Scene()->GetTiledMap()->getCamera()->getOrthoZoom(), Mode()->m_fPlayZoom);
    Phys::PhysicsDevice* const device = Core::Root::getInstance()->pPhysicsDevice;
    ASSERT_EQ(device, Box2d::Box2DPhysicsDriver::getInstance());
    EXPECT_EQ(device->m_pDelegate, Mode());
    EXPECT_TRUE(device->m_bRunning);
    EXPECT_FLOAT_EQ(device->m_WorldDesc.gravity.y, Mode()->m_fGravity);
    EXPECT_EQ(device->m_WorldDesc.word, 1u);
    EXPECT_FALSE(Vozurur::HeroData::getInstance()->m_bHasKey) << "the hero data prepared the stage";
    EXPECT_FALSE(Vozurur::PadState::getInstance()->m_bJump) << "the pad released";
    EXPECT_TRUE(Core::GCControllerConnectionEventHandler::getInstance()->IsObserving())
        << "controllers are looked for when none is connected";
}

TEST_F(LevelBuildTest, TheSeedDecidesTheHeroPointTheRecordsAndTheStarHolder)
{
    Mount(StageFiles());
    struct Outcome
    {
        float m_fHeroX;
        std::vector<uint32_t> m_Items; // record id of I-1 ... I-5
        int m_nStarHolder;
        bool operator==(const Outcome& o) const
        {
            return m_fHeroX == o.m_fHeroX && m_Items == o.m_Items && m_nStarHolder == o.m_nStarHolder;
        }
    };
    const auto build = [this](u32 nSeed) {
        Utils::Random::Seed(nSeed);
        Build("map/stage.tmap");
        Outcome outcome{X(Object("Player")), {}, -1};
        for (int i = 1; i <= 5; ++i) {
            const Vozurur::Item* const item = ItemOf(Object("I-" + std::to_string(i)));
            outcome.m_Items.push_back(item ? item->m_pRecord->m_nId : 0);
            if (item && item->m_bHoldsStar)
                outcome.m_nStarHolder = i;
        }
        return outcome;
    };

    std::set<float> heroPoints;
    std::set<uint32_t> breakables;
    std::set<int> starHolders;
    for (u32 seed = 1; seed <= 24; ++seed) {
        const Outcome outcome = build(seed);
        heroPoints.insert(outcome.m_fHeroX);
        breakables.insert(outcome.m_Items.begin() + 2, outcome.m_Items.end());
        starHolders.insert(outcome.m_nStarHolder);
        EXPECT_EQ(outcome.m_Items[0], 10u);
        EXPECT_EQ(outcome.m_Items[1], 10u);
    }
    EXPECT_EQ(heroPoints, (std::set<float>{10.0f, 500.0f}));
    EXPECT_EQ(breakables, (std::set<uint32_t>{11u, 12u}));
    EXPECT_EQ(starHolders, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(build(7), build(7)) << "one seed, one stage";
}

TEST_F(LevelBuildTest, MonsterNamesCountFailedModelsButNotSkippedPoints)
{
    Mount(With(StageFiles(), {{"map/names.tmap", PointsMap({Point::MONSTER2, Point::MONSTER3, Point::MONSTER1, Point::MONSTER2, Point::MONSTER1})}}));
    TestSupport::LogCapture log;
    Build("map/names.tmap", 1); // chapter 1: the walker's model is missing, no type 3
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"M-2", "M-4"}));
    EXPECT_EQ(X(Object("M-2")), 300.0f);
    EXPECT_EQ(X(Object("M-4")), 500.0f);
    EXPECT_EQ(Mode()->m_nLivingMonsters, 2);
    EXPECT_TRUE(log.contains("[M-1] cannot be made from [monster/missing.obj]"));

    Mode()->m_nLivingMonsters = 9;
    Build("map/names.tmap", 5); // no monster of chapter 5
    EXPECT_TRUE(ObjectNames().empty());
    EXPECT_EQ(Mode()->m_nLivingMonsters, 0) << "set to 0 before the chapter is looked up";

    Mode()->m_nLivingMonsters = 9;
    Build("map/stage.tmap", 1); // every monster point of chapter 1 fails or has no record
    EXPECT_EQ(Mode()->m_nLivingMonsters, 1) << "the one archer";
}

TEST_F(LevelBuildTest, TheMonsterOptionForcesOneSpawnType)
{
    Mount(StageFiles());
    const struct
    {
        std::vector<Utils::String> m_Arguments;
        std::vector<std::string> m_Monsters;
        i32 m_nLiving;
    } cases[] = {
        {{"-monster", "2"}, {"M-1"}, 1},
        {{"-x", "-monster", "4"}, {"M-1"}, 1},
        {{"-monster"}, {"M-1", "M-2", "M-3"}, 3},
        {{"-monster", "two"}, {"M-1", "M-2", "M-3"}, 3},
        {{}, {"M-1", "M-2", "M-3"}, 3},
    };
    for (const auto& c : cases) {
        const ArgumentsScope arguments(c.m_Arguments);
        Build("map/stage.tmap");
        std::vector<std::string> monsters;
        for (const std::string& name : ObjectNames())
            if (name.compare(0, 2, "M-") == 0)
                monsters.push_back(name);
        EXPECT_EQ(monsters, c.m_Monsters) << c.m_Arguments.size();
        EXPECT_EQ(Mode()->m_nLivingMonsters, c.m_nLiving) << c.m_Arguments.size();
    }
    const ArgumentsScope forced({"-monster", "2"});
    Build("map/stage.tmap");
    EXPECT_EQ(X(Object("M-1")), 200.0f) << "the walker's point";
    EXPECT_EQ(BehaviourOf(Object("M-1")), "Vozurur.RunMonster");
}

TEST_F(LevelBuildTest, BehaviourFollowsSpawnTypeAndKind)
{
    const struct
    {
        uint32_t m_nSpawnType;
        int m_nKind;
        const char* m_Behaviour;
    } cases[] = {
        {1, 301, "Vozurur.Archer"},        {1, 7, "Vozurur.Archer"},
        {2, 101, "Vozurur.RunMonster"},    {2, 102, "Vozurur.RunMonster1"},
        {2, 103, "Vozurur.RunMonster2"},   {2, 104, "Vozurur.RunMonster3"},
        {2, 105, "Vozurur.RunMonster4"},   {2, 106, ""},
        {3, 0, "Vozurur.FlyMonster1"},     {4, 201, "Vozurur.FlyMonster"},
        {4, 202, "Vozurur.FlyMonster2"},
    };
    std::vector<Monster> monsters;
    Files files = StageFiles();
    for (size_t i = 0; i < std::size(cases); ++i)
        monsters.push_back({int(i) + 1, int(i) + 10, int(cases[i].m_nSpawnType), cases[i].m_nKind, "monster/walker.obj"});
    files["data/monster.dbc"] = MonsterTable(monsters);
    for (uint32_t type = Point::MONSTER1; type <= Point::MONSTER4; ++type)
        files["map/type" + std::to_string(type) + ".tmap"] = PointsMap({type});
    Mount(files);

    for (size_t i = 0; i < std::size(cases); ++i) {
        Build("map/type" + std::to_string(cases[i].m_nSpawnType) + ".tmap", u32(i) + 10);
        ASSERT_NE(Object("M-1"), nullptr) << i;
        EXPECT_EQ(BehaviourOf(Object("M-1")), cases[i].m_Behaviour) << "spawn type " << cases[i].m_nSpawnType
                                                                     << ", kind " << cases[i].m_nKind;
        EXPECT_EQ(Mode()->m_nLivingMonsters, 1) << "a monster without behaviour still counts";
    }
}

// Chapter textures on the sheets of layers 1 and 2 and the backdrop "##bg",
// the mask colour of "#mask0" for stages and for the town.
std::vector<unsigned char> SkinnedMap(bool bWithPoint)
{
    MapWriter map;
    const uint32_t background = map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    const uint32_t detail = map.Layer("detail");
    const uint32_t backdrop = map.Sprite(map.Node(background, "##bg", 0.0f, 0.0f), "test/white.tex");
    map.Values(backdrop).Bool("EditTxArea", true).Ints("TextureArea", VT_URECT_INT, {1, 1, 3, 3});
    for (const uint32_t layer : {objects, detail}) {
        const uint32_t sheet = map.Component(map.Node(layer, "tiles", 0.0f, 0.0f), "Core.SpriteSheet");
        map.Values(sheet).String("FileName", "test/white.tex");
    }
    const uint32_t mask = map.Component(map.Node(objects, "#mask0", 0.0f, 0.0f), "Core.ColorQuad");
    map.Values(mask).Ints("Size", 23, {16, 16});
    if (bWithPoint)
        map.Point(objects, Point::PLAYER, 50.0f, 0.0f);
    return map.MapFile();
}

class LevelSkinTest : public LevelBuildTest
{
protected:
    void MountSkins()
    {
        DbcWriter colours({"chapter", "red", "green", "blue"});
        colours.AddRow({0, 255, 0, 0}).AddRow({1, 0, 255, 0}).AddRow({2, 51, 102, 204});
        Mount(With(StageFiles(), {{"map/skin.tmap", SkinnedMap(true)},
                                  {"map/ztown.tmap", SkinnedMap(true)},
                                  {"map/bare.tmap", SkinnedMap(false)},
                                  {"data/mapbgcolor.dbc", colours.Bytes()},
                                  {"test/white.tex", Texture()},
                                  {"map/map1.tex", Texture()},
                                  {"map/map1bg.tex", Texture()},
                                  {"map/map3.tex", Texture()},
                                  {"map/map3bg.tex", Texture()}}));
    }

    std::vector<std::string> SheetImages() const
    {
        std::vector<std::string> images;
        for (u32 layer : {1u, 2u}) {
            const Core::Node* const node = Scene()->GetTiledMap()->getLayer(layer)->getRootNode()->getChild("tiles");
            const Core::SpriteSheet* const sheet = node ? dynamic_cast<Core::SpriteSheet*>(node->getAttachedObject()) : nullptr;
            images.push_back(sheet ? std::string(sheet->getFileName()) : std::string("none"));
        }
        return images;
    }
    const Core::Sprite* Backdrop() const
    {
        const Core::Node* const node = Scene()->GetTiledMap()->getLayer(0)->getRootNode()->getChild("##bg");
        return node ? dynamic_cast<Core::Sprite*>(node->getAttachedObject()) : nullptr;
    }
    Math::ColourValue MaskColour() const
    {
        const Core::Node* const node = ObjectLayer()->getRootNode()->getChild("#mask0");
        const Core::Entity2D* const mask = node ? dynamic_cast<Core::Entity2D*>(node->getAttachedObject()) : nullptr;
        return mask ? mask->getColor() : Math::ColourValue(-1.0f, -1.0f, -1.0f, -1.0f);
    }
};

TEST_F(LevelSkinTest, AStageTakesItsChaptersTexturesAndColour)
{
    MountSkins();
    Build("map/skin.tmap", 2);
    EXPECT_EQ(SheetImages(), (std::vector<std::string>{"map/map3.tex", "map/map3.tex"}));
    ASSERT_NE(Backdrop(), nullptr);
    ASSERT_NE(Backdrop()->getImage(), nullptr);
    EXPECT_STREQ(Backdrop()->getImage()->m_FileName.c_str(), "map/map3bg.tex");
    EXPECT_EQ(Backdrop()->getTextureArea(), Utils::URect<int>(1, 1, 3, 3)) << "the backdrop keeps its area";
    const Math::ColourValue mask = MaskColour();
    EXPECT_NEAR(mask.r, 0.2f, 1e-6f);
    EXPECT_NEAR(mask.g, 0.4f, 1e-6f);
    EXPECT_NEAR(mask.b, 0.8f, 1e-6f);
    EXPECT_EQ(mask.a, 1.0f);

    Build("map/skin.tmap", 0);
    EXPECT_EQ(SheetImages(), (std::vector<std::string>{"map/map1.tex", "map/map1.tex"}));
    EXPECT_EQ(MaskColour(), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(LevelSkinTest, TheTownKeepsItsTexturesButTakesRowZerosColour)
{
    MountSkins();
    Build("map/ztown.tmap", 0);
    EXPECT_EQ(SheetImages(), (std::vector<std::string>{"test/white.tex", "test/white.tex"}));
    EXPECT_STREQ(Backdrop()->getImage()->m_FileName.c_str(), "test/white.tex");
    EXPECT_EQ(MaskColour(), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(LevelSkinTest, AMapWithoutPointsOrWithoutAColourRowIsLeftAsDrawn)
{
    MountSkins();
    Vozurur::HeroData::getInstance()->m_bHasKey = true;
    Build("map/bare.tmap", 2);
    EXPECT_EQ(SheetImages(), (std::vector<std::string>{"test/white.tex", "test/white.tex"}));
    EXPECT_EQ(MaskColour(), Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Vozurur::HeroData::getInstance()->m_bHasKey) << "no stage start without points";
    EXPECT_FLOAT_EQ(Scene()->GetTiledMap()->getCamera()->getOrthoZoom(), Mode()->m_fPlayZoom);

    TestSupport::LogCapture log;
    Build("map/skin.tmap", 3); // the colour table has rows 0 to 2
    EXPECT_EQ(MaskColour(), Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(log.contains("no colour for chapter 3"));
}

TEST_F(LevelBuildTest, StagesBuiltOverStagesAndUnloadedLeaveNothingBehind)
{
    Mount(With(StageFiles(), {{"map/nodoor.tmap", PointsMap({Point::PLAYER, Point::KEY, Point::ITEM})}}));
    Build("map/stage.tmap");
    const Core::GameObject* const firstDoor = Mode()->m_pDoor;
    ASSERT_NE(firstDoor, nullptr);
    Frames(3);
    Build("map/stage.tmap");
    ASSERT_NE(Mode()->m_pDoor, nullptr);
    EXPECT_EQ(Mode()->m_pDoor, Object("Door")) << "the door of the new stage";
    Frames(3);
    Build("map/nodoor.tmap");
    EXPECT_EQ(Mode()->m_pDoor, nullptr) << "a stage without a door forgets the last one";
    EXPECT_NE(Object("Key"), nullptr);
    Frames(3);

    Mode()->unloadLevel(Scene());
    ASSERT_NE(Scene()->GetTiledMap(), nullptr);
    EXPECT_EQ(Scene()->GetTiledMap()->getLayerCount(), 0u);
    EXPECT_EQ(Core::Root::getInstance()->pPhysicsDevice, nullptr);
    EXPECT_EQ(Box2d::Box2DPhysicsDriver::getInstance()->GetWorld(), nullptr);
    EXPECT_EQ(Mode()->m_pDoor, nullptr);
    Frames(2);
}

TEST_F(LevelBuildTest, MissingPointsAndLayersSkipTheirStepWithAMessage)
{
    Mount(With(StageFiles(), {{"map/onelayer.tmap", PointsMap({Point::PLAYER, Point::MONSTER1, Point::CHEST}, 1)},
                              {"map/nogates.tmap", PointsMap({Point::CHEST, Point::MONSTER1})},
                              {"map/nodoorthing.tmap", PointsMap({Point::DOOR, Point::KEY, Point::ITEM})}}));
    TestSupport::LogCapture log;
    Build("map/onelayer.tmap");
    EXPECT_TRUE(log.contains("[map/onelayer.tmap] has no object layer; its 3 spawn points are dropped"));
    EXPECT_TRUE(Vozurur::Repawn::spawnPoints().empty());
    EXPECT_EQ(Scene()->GetTiledMap()->getLayerCount(), 1u);

    log.clear();
    Build("map/nogates.tmap");
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"I-1", "M-1"}));
    EXPECT_TRUE(log.contains("no breakable item; none holds the star"));
    EXPECT_TRUE(log.contains("no door point"));
    EXPECT_TRUE(log.contains("no key point"));
    EXPECT_EQ(Mode()->m_pDoor, nullptr);

    // Without a door record the door stands without its item and no key is placed.
    Files files = StageFiles();
    std::vector<Thing> things = STAGE_THINGS;
    things.pop_back();
    files["data/things.dbc"] = ThingTable(things);
    files["map/nodoorthing.tmap"] = PointsMap({Point::DOOR, Point::KEY, Point::ITEM});
    Mount(files);
    log.clear();
    Build("map/nodoorthing.tmap");
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Door", "I-1"}));
    EXPECT_EQ(ItemOf(Object("Door")), nullptr);
    EXPECT_EQ(Mode()->m_pDoor, nullptr);
    EXPECT_TRUE(log.contains("no record of type 6"));
}

// The final boss's summons: two monsters of one record at "point3" and
// "point4", each with a smoke effect that goes by itself.
std::vector<unsigned char> BossMap(bool bWithPoint4)
{
    MapWriter map;
    map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    map.Node(objects, "point3", 300.0f, 20.0f);
    if (bWithPoint4)
        map.Node(objects, "point4", 400.0f, 40.0f);
    map.Point(objects, Point::PLAYER, 50.0f, 0.0f);
    return map.MapFile();
}

TEST_F(LevelBuildTest, SummonedMonstersComeInSmokeAndAreTheOnlyOnesCounted)
{
    Mount(With(StageFiles(), {{"map/boss.tmap", BossMap(true)}, {"map/boss3.tmap", BossMap(false)}}));
    Build("map/boss.tmap", 2);
    Mode()->m_nLivingMonsters = 5;
    Mode()->summonMonsters(7);

    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"M-1", "M-2", "M-3", "M-4", "Player"}));
    EXPECT_EQ(Mode()->m_nLivingMonsters, 2);
    const struct
    {
        const char* m_Name;
        float m_fX, m_fY;
        const char* m_File;
    } placed[] = {
        {"M-1", 300.0f, 20.0f, "monster/walker.obj"},
        {"M-2", 300.0f, 20.0f, "role/dead/dead2.obj"},
        {"M-3", 400.0f, 40.0f, "monster/walker.obj"},
        {"M-4", 400.0f, 40.0f, "role/dead/dead2.obj"},
    };
    for (const auto& p : placed) {
        ASSERT_NE(Object(p.m_Name), nullptr) << p.m_Name;
        EXPECT_EQ(Object(p.m_Name)->getPosition(), Math::Vector3(p.m_fX, p.m_fY, 0.0f)) << p.m_Name;
        EXPECT_STREQ(Object(p.m_Name)->getFileName().c_str(), p.m_File) << p.m_Name;
    }
    EXPECT_EQ(BehaviourOf(Object("M-1")), "Vozurur.RunMonster");
    EXPECT_EQ(Running(Object("M-2")), (std::vector<std::string>{"play"}));
    EXPECT_EQ(Running(Object("M-4")), (std::vector<std::string>{"play"}));

    Frames(15); // the smoke's 0.2 s
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"M-1", "M-3", "Player"})) << "the smoke went by itself";

    TestSupport::LogCapture log;
    Mode()->summonMonsters(999);
    EXPECT_EQ(Mode()->m_nLivingMonsters, 0);
    EXPECT_TRUE(log.contains("no monster [999]"));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"M-1", "M-3", "Player"}));

    Build("map/boss3.tmap", 2);
    log.clear();
    Mode()->summonMonsters(7);
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"M-1", "M-2", "Player"}));
    EXPECT_EQ(Mode()->m_nLivingMonsters, 1);
    EXPECT_TRUE(log.contains("no node [point4]"));
}

} // namespace
