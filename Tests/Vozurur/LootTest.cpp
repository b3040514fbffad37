// What comes out of a kill, a broken item or an opened chest: loot by the
// stage's drop row, weighted chest contents, the star, the boss gem, and the
// effects whose flung pieces go by themselves, each thrown by its launch values.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "StageFixtures.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Game/voz_WeightedRow.h"
#include "Vozurur/Stage/voz_Repawn.h"
#include "Vozurur/Stage/voz_Chop.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace {

using namespace StageFixtures;

const float PI = 3.1415927f;

// A stage with nothing on it but a node "gem" (when asked for) on its object layer.
std::vector<unsigned char> LootMap(bool bWithGem)
{
    MapWriter map;
    map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    if (bWithGem)
        map.Node(objects, "gem", 640.0f, 32.0f);
    return map.MapFile();
}

std::vector<unsigned char> DropTable()
{
    DbcWriter writer({"map", "type1", "count1", "type2", "count2", "type3", "count3"});
    writer.AddRow({7, 101, 3, 0, 5, 104, 0});
    writer.AddRow({9, 104, 1, 0, 0, 0, 0});
    return writer.Bytes();
}

std::vector<unsigned char> ChestTable(const std::vector<std::pair<int, int>>& typeAndWeight)
{
    DbcWriter writer({"id", "type", "weight"});
    int id = 0;
    for (const auto& row : typeAndWeight)
        writer.AddRow({++id, row.first, row.second});
    return writer.Bytes();
}

const std::vector<Thing> LOOT_THINGS = {
    {101, 0, 0, "loot/coin.obj", 101, "get.ogg", "coin.tex"},
    {102, 0, 0, "loot/coin-big.obj", 101, "get.ogg", "coin.tex"},
    {104, 0, 0, "loot/potion.obj", 104, "get.ogg", "potion.tex"},
    {105, 0, 0, "loot/star.obj", 105, "star.ogg", "star.tex"},
    {200, 0, 0, "object/gem/gem.obj", 200, "gem.ogg", "gem.tex"},
    {42, 1, 1, "object/vase.obj", 8, "vase.ogg", "object/item/break/fx.obj"},
};

Files LootFiles()
{
    Files files{
        {"data/things.dbc", ThingTable(LOOT_THINGS)},
        {"data/drop.dbc", DropTable()},
        {"data/map.dbc", MapTable(7)},
        {"data/chest.dbc", ChestTable({{101, 1}, {104, 1}})},
        {"map/loot.tmap", LootMap(true)},
        {"map/nogem.tmap", LootMap(false)},
        {"loot/coin.obj", BodyObject("coin", true)},
        {"loot/potion.obj", BodyObject("potion", true)},
        {"loot/star.obj", BodyObject("star", true)},
        {"object/gem/gem.obj", SequenceObject("gem", {"onshow"})},
        {"role/dead/dead1.obj", SequenceObject("effect", {"play"})},
        {"object/item/break/fx.obj", SequenceObject("effect", {"play"})},
        {"test/white.tex", Texture()},
    };
    for (int i = 1; i <= 6; ++i) {
        files["role/dead/d" + std::to_string(i) + ".obj"] = PieceObject("fly");
        files["role/dead/orc_d" + std::to_string(i) + ".tex"] = Texture();
    }
    for (int i = 1; i <= 3; ++i) {
        files["object/item/break/d" + std::to_string(i) + ".obj"] = PieceObject("play");
        files["object/item/break/item_42_d" + std::to_string(i) + ".tex"] = Texture();
    }
    return files;
}

// A death effect whose "play" fades the sprite of its node "body" out from
// frame 0 and hides the node at frame 2.
std::vector<unsigned char> FadingEffect()
{
    RecordTree object("Core.GameObject", "effect");
    const uint32_t body = object.Node(0, "body", 0.0f, 0.0f);
    object.Sprite(body, "test/white.tex");
    const uint32_t cutScene = object.Child(0, "Core.CutScene");
    const uint32_t play = object.Child(cutScene, "Core.CutSceneSequence", "play");
    object.Values(play).U32("MaxFrame", 6);
    const uint32_t track = object.Child(play, "Core.CutSceneTrack");
    object.Values(track).U32("Type", Core::CutSceneTrack::TYPE_TARGET).U32("TargetId", body);
    object.Values(object.Child(track, "Core.CsCmd_FadeOut")).U32("CmdFrame", 0).Float("Duration", 0.1f);
    object.Values(object.Child(track, "Core.CsCmd_NodeVisible")).U32("CmdFrame", 2).Bool("Visible", false);
    return object.ObjectFile();
}

const Vozurur::Item* LootItemOf(const Core::GameObject* object)
{
    return object ? dynamic_cast<Vozurur::Item*>(object->findComponent(Utils::String("Vozurur.Item"), false)) : nullptr;
}

Phys::RigidBody2D* BodyOf(const Core::GameObject* object)
{
    const Core::RigidBody* const rigid =
        object ? dynamic_cast<Core::RigidBody*>(object->findComponent(Utils::String("Core.RigidBody"), true)) : nullptr;
    return rigid ? rigid->getBody() : nullptr;
}

// The orc's death: effect "role/dead/dead1.obj", pieces showing "role/dead/orc_d<i>.tex".
Vozurur::MonsterRecord OrcDeath(const char* szPieceSequence = "fly")
{
    Vozurur::MonsterRecord monster;
    monster.m_DeathEffect = "role/dead/dead1.obj";
    monster.m_PieceTexture = "orc";
    monster.m_PieceAnimation = szPieceSequence;
    return monster;
}

// A vase (thing 42) that breaks with "object/item/break/fx.obj".
Vozurur::ThingRecord Vase()
{
    Vozurur::ThingRecord vase;
    vase.m_nId = 42;
    vase.m_EffectOrIcon = "object/item/break/fx.obj";
    return vase;
}

struct Range
{
    float m_fMin, m_fMax;
    bool Holds(float f) const { return f >= m_fMin && f <= m_fMax; }
};

class LootTest : public StageTest
{
protected:
    void BuildLootStage(const Files& changes = Files())
    {
        Files files = LootFiles();
        for (const auto& change : changes)
            files[change.first] = change.second;
        Mount(files);
        Build("map/loot.tmap");
    }

    // Each named object is a loot thing of the thing id at the place, thrown
    // with a velocity in the ranges and without turning.
    void ExpectThrown(const std::vector<std::string>& names, const std::set<uint32_t>& ids, const Math::Vector3& place,
                      Range vx, Range vy)
    {
        for (const std::string& name : names) {
            const Core::GameObject* const object = Object(name);
            ASSERT_NE(object, nullptr) << name;
            const Vozurur::Item* const item = LootItemOf(object);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(ids.count(item->m_pRecord->m_nId), 1u) << name << " is thing " << item->m_pRecord->m_nId;
            EXPECT_EQ(object->getPosition(), place) << name;
            Phys::RigidBody2D* const body = BodyOf(object);
            ASSERT_NE(body, nullptr) << name;
            const Math::Vector3 velocity = body->GetLinearVelocity();
            EXPECT_TRUE(vx.Holds(velocity.x)) << name << " vx " << velocity.x;
            EXPECT_TRUE(vy.Holds(velocity.y)) << name << " vy " << velocity.y;
            EXPECT_TRUE(body->IsFixedRotation()) << name;
        }
    }
};

TEST_F(LootTest, TheDropRowGivesItsPairsAndTheNamesCountOnAcrossStages)
{
    BuildLootStage();
    Mode()->spawnDrops(Math::Vector3(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Ic-1", "Ic-2", "Ic-3"}))
        << "three of (101, 3), nothing of (0, 5) and (104, 0)";
    ExpectThrown({"Ic-1", "Ic-2", "Ic-3"}, {101}, Math::Vector3(100.0f, 74.0f, 0.0f), {-1.0f, 1.0f}, {2.5f, 4.0f});

    Build("map/loot.tmap");
    Mode()->spawnDrops(Math::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Ic-4", "Ic-5", "Ic-6"})) << "the counter runs on";
}

TEST_F(LootTest, AMapIdWithoutADropRowDropsNothing)
{
    BuildLootStage({{"data/map.dbc", MapTable(8)}});
    TestSupport::LogCapture log;
    Mode()->spawnDrops(Math::Vector3(100.0f, 50.0f, 0.0f));
    EXPECT_TRUE(ObjectNames().empty());
    EXPECT_TRUE(log.contains("[data/drop.dbc] has no row for map id [8]; nothing drops"));

    BuildLootStage({{"data/map.dbc", MapTable(9)}});
    Mode()->spawnDrops(Math::Vector3(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Ic-1"}));
    ExpectThrown({"Ic-1"}, {104}, Math::Vector3(100.0f, 74.0f, 0.0f), {-1.0f, 1.0f}, {2.5f, 4.0f});
}

TEST(WeightedRow, TheFirstRunningSumThatReachesTheDrawWins)
{
    const struct
    {
        std::vector<i32> m_Weights;
        i64 m_nDraw;
        u32 m_nRow;
    } cases[] = {
        {{1, 1}, 0, 0}, {{1, 1}, 1, 0}, {{1, 1}, 2, 1},
        {{0}, 0, 0},    {{3, 0, 2}, 3, 0}, {{3, 0, 2}, 4, 2}, {{3, 0, 2}, 5, 2},
        {{0, 0, 4}, 0, 0}, {{2, -1, 3}, 2, 0}, {{2, -5}, 2, 0}, {{}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vozurur::WeightedRow(c.m_Weights, c.m_nDraw), c.m_nRow)
            << c.m_Weights.size() << " weights, draw " << c.m_nDraw;
}

TEST_F(LootTest, AChestGivesOneToThreeThingsOfItsTable)
{
    BuildLootStage();
    std::set<size_t> counts;
    std::set<uint32_t> things;
    for (u32 seed = 1; seed <= 30; ++seed) {
        Build("map/loot.tmap");
        Utils::Random::Seed(seed);
        Mode()->spawnChestDrops(Math::Vector3(10.0f, 20.0f, 0.0f));
        const std::vector<std::string> names = ObjectNames();
        counts.insert(names.size());
        ExpectThrown(names, {101, 104}, Math::Vector3(10.0f, 28.0f, 0.0f), {-1.0f, 1.0f}, {2.5f, 4.0f});
        for (const std::string& name : names)
            things.insert(LootItemOf(Object(name))->m_pRecord->m_nId);
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
    EXPECT_EQ(things, (std::set<uint32_t>{101, 104}));

    // A table of one row of weight 0 always gives that row.
    BuildLootStage({{"data/chest.dbc", ChestTable({{104, 0}})}});
    for (u32 seed = 1; seed <= 5; ++seed) {
        Utils::Random::Seed(seed);
        Mode()->spawnChestDrops(Math::Vector3(10.0f, 20.0f, 0.0f));
    }
    for (const std::string& name : ObjectNames())
        EXPECT_EQ(LootItemOf(Object(name))->m_pRecord->m_nId, 104u) << name;
}

TEST_F(LootTest, AChestWithoutRowsOrThingsStaysEmpty)
{
    const struct
    {
        const char* m_Case;
        Files m_Changes;
        const char* m_Message;
    } cases[] = {
        {"no rows", {{"data/chest.dbc", ChestTable({})}}, "[data/chest.dbc] has no rows to draw from"},
        {"no table", {{"data/chest.dbc", {}}}, "no chest table"},
        {"a type without records", {{"data/chest.dbc", ChestTable({{150, 1}})}}, nullptr},
    };
    for (const auto& c : cases) {
        Files changes = c.m_Changes;
        BuildLootStage(changes);
        TestSupport::LogCapture log;
        Mode()->spawnChestDrops(Math::Vector3(10.0f, 20.0f, 0.0f));
        EXPECT_TRUE(ObjectNames().empty()) << c.m_Case;
        if (c.m_Message) {
            EXPECT_TRUE(log.contains(c.m_Message)) << c.m_Case;
        }
    }
}

TEST_F(LootTest, TheStarComesOutOnlyWhenTheTableHasIt)
{
    BuildLootStage();
    Mode()->spawnStar(Math::Vector3(-30.0f, 10.0f, 0.0f));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Ic-1"}));
    ExpectThrown({"Ic-1"}, {105}, Math::Vector3(-30.0f, 34.0f, 0.0f), {-1.0f, 1.0f}, {2.0f, 3.0f});

    std::vector<Thing> things = LOOT_THINGS;
    things.erase(things.begin() + 3);
    BuildLootStage({{"data/things.dbc", ThingTable(things)}});
    Mode()->spawnStar(Math::Vector3(-30.0f, 10.0f, 0.0f));
    EXPECT_TRUE(ObjectNames().empty());
}

// Effect and pieces: each piece shows its picture, plays the sequence, carries
// a Chop, bounces and spins against its flight; all go when their sequences end.
TEST_F(LootTest, DeathAndBreakEffectsFlingTheirPiecesAndGoByThemselves)
{
    const Vozurur::MonsterRecord monster = OrcDeath();
    const Vozurur::ThingRecord vase = Vase();

    const struct
    {
        const char* m_Case;
        std::function<void()> m_Spawn;
        const char* m_Effect;
        std::vector<std::string> m_Images;
        const char* m_Sequence;
        Range m_Vy;
    } cases[] = {
        {"death",
         [&] { Mode()->spawnDeathEffect(monster, Math::Vector3(200.0f, 100.0f, 0.0f)); },
         "role/dead/dead1.obj",
         {"role/dead/orc_d1.tex", "role/dead/orc_d2.tex", "role/dead/orc_d3.tex", "role/dead/orc_d4.tex",
          "role/dead/orc_d5.tex", "role/dead/orc_d6.tex"},
         "fly",
         {2.0f, 4.0f}},
        {"break",
         [&] { Mode()->spawnBreakPieces(vase, Math::Vector3(200.0f, 100.0f, 0.0f)); },
         "object/item/break/fx.obj",
         {"object/item/break/item_42_d1.tex", "object/item/break/item_42_d2.tex", "object/item/break/item_42_d3.tex"},
         "play",
         {2.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Case);
        BuildLootStage();
        c.m_Spawn();
        const Core::GameObject* const effect = Object("Ic-1");
        ASSERT_NE(effect, nullptr);
        EXPECT_STREQ(effect->getFileName().c_str(), c.m_Effect);
        EXPECT_EQ(effect->getPosition(), Math::Vector3(200.0f, 108.0f, 0.0f));
        EXPECT_EQ(Running(effect), (std::vector<std::string>{"play"}));
        ASSERT_EQ(ObjectNames().size(), c.m_Images.size() + 1);

        for (size_t i = 0; i < c.m_Images.size(); ++i) {
            const Core::GameObject* const piece = Object("Ic-" + std::to_string(i + 2));
            ASSERT_NE(piece, nullptr) << i;
            EXPECT_EQ(piece->getPosition(), Math::Vector3(200.0f, 108.0f, 0.0f)) << i;
            const Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(piece->findNode("body")->getAttachedObject());
            ASSERT_NE(sprite, nullptr) << i;
            EXPECT_STREQ(sprite->getImage()->m_FileName.c_str(), c.m_Images[i].c_str()) << i;
            EXPECT_EQ(Running(piece), (std::vector<std::string>{c.m_Sequence})) << i;
            const CU::Component* const chop = piece->findComponent(Utils::String("Vozurur.Chop"), false);
            ASSERT_NE(chop, nullptr) << i;
            EXPECT_TRUE(chop->isKindOf(Utils::String("Vozurur.Entity"))) << i;

            Phys::RigidBody2D* const body = BodyOf(piece);
            ASSERT_NE(body, nullptr) << i;
            const Math::Vector3 velocity = body->GetLinearVelocity();
            EXPECT_TRUE((Range{-1.0f, 1.0f}.Holds(velocity.x))) << i << " vx " << velocity.x;
            EXPECT_TRUE(c.m_Vy.Holds(velocity.y)) << i << " vy " << velocity.y;
            EXPECT_FLOAT_EQ(body->GetAngularVelocity().z, velocity.x >= 0.0f ? -PI : PI) << i;
            EXPECT_FLOAT_EQ(body->GetMaterial()->GetRestitution(), 0.5f) << i;
            EXPECT_FALSE(body->IsFixedRotation()) << i;
        }

        Frames(15); // the sequences' 0.2 s
        EXPECT_TRUE(ObjectNames().empty()) << "effect and pieces went with their sequences";
    }
}

TEST_F(LootTest, AnEndedDeathEffectAndItsPiecesArePlayedAgainFromTheirStartByTheNextDeath)
{
    BuildLootStage({{"role/dead/dead1.obj", FadingEffect()}});
    const Vozurur::MonsterRecord monster = OrcDeath();
    const Core::TiledMapLayer& layer = *ObjectLayer();

    std::vector<Core::GameObject*> first;
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        const u32 nBefore = Mode()->m_nThingCounter;
        Mode()->spawnDeathEffect(monster, Math::Vector3(200.0f, 100.0f, 0.0f));
        std::vector<Core::GameObject*> objects;
        for (u32 i = 1; i <= 7; ++i)
            objects.push_back(Object("Ic-" + std::to_string(nBefore + i)));
        ASSERT_EQ(std::count(objects.begin(), objects.end(), nullptr), 0);
        EXPECT_EQ(ObjectNames().size(), 7u);
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(layer), 0u) << "all taken";

        Core::GameObject* const effect = objects[0];
        Core::Node* const body = effect->findNode(Utils::String("body"));
        ASSERT_NE(body, nullptr);
        const Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(body->getAttachedObject());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(effect->getPosition(), Math::Vector3(200.0f, 108.0f, 0.0f));
        EXPECT_EQ(Running(effect), (std::vector<std::string>{"play"}));
        EXPECT_EQ(effect->getCutScene()->getAnimation(Utils::String("play"))->getCurrentTime(), 0.0f) << "from its start";
        EXPECT_TRUE(body->isVisible()) << "shown as the file made it";
        EXPECT_FLOAT_EQ(sprite->getColor().a, 1.0f) << "not faded";
        for (u32 i = 1; i <= 6; ++i) {
            const Core::GameObject* const piece = objects[i];
            EXPECT_EQ(piece->getPosition(), Math::Vector3(200.0f, 108.0f, 0.0f)) << i;
            EXPECT_EQ(Running(piece), (std::vector<std::string>{"fly"})) << i;
            const std::vector<CU::Component*>& components = piece->getComponents();
            EXPECT_EQ(std::count_if(components.begin(), components.end(),
                                    [](const CU::Component* c) { return dynamic_cast<const Vozurur::Chop*>(c); }),
                      1)
                << i << ": one behaviour, however often it flew";
            Phys::RigidBody2D* const pieceBody = BodyOf(piece);
            ASSERT_NE(pieceBody, nullptr) << i;
            EXPECT_TRUE(pieceBody->IsActive()) << i;
            EXPECT_TRUE((Range{2.0f, 4.0f}.Holds(pieceBody->GetLinearVelocity().y))) << i << " flung again";
            const float fUnit = Core::GetEnginePhysicsDevice()->m_fUnitScale;
            EXPECT_NEAR(pieceBody->GetPosition().x, 200.0f * fUnit, 1e-3f) << i << ": its body at the place";
            EXPECT_NEAR(pieceBody->GetPosition().y, 108.0f * fUnit, 1e-3f) << i;
        }

        Frames(6);
        EXPECT_FALSE(body->isVisible()) << "the sequence hid it";
        EXPECT_LT(sprite->getColor().a, 1.0f) << "and faded it";
        Frames(9);
        EXPECT_TRUE(ObjectNames().empty()) << "effect and pieces ended with their sequences";
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(layer), 7u);
        for (const Core::GameObject* object : objects)
            EXPECT_TRUE(Vozurur::ParkedObjects::IsParked(*object));
        if (death == 1)
            first = objects;
        else
            EXPECT_EQ(objects, first) << "the second death played the parked objects";
    }

    Core::NodeLink parked;
    parked.set(first[0]);
    BuildLootStage(); // a new stage
    EXPECT_EQ(parked.get(), nullptr) << "released with the old stage";
    EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*ObjectLayer()), 0u);
}

// A stage with two walkers and two vases placed: the stock made when it is
// built, and the first death, break and drop of play served from it.
std::vector<unsigned char> StockedMap()
{
    MapWriter map;
    map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    map.Point(objects, Vozurur::Repawn::MONSTER1, 100.0f, 0.0f);
    map.Point(objects, Vozurur::Repawn::MONSTER1, 200.0f, 0.0f);
    map.Point(objects, Vozurur::Repawn::ITEM, 300.0f, 0.0f);
    map.Point(objects, Vozurur::Repawn::ITEM, 400.0f, 0.0f);
    return map.MapFile();
}

// The parked objects of the layer by file.
std::map<std::string, size_t> ParkedFiles(const Core::TiledMapLayer& layer)
{
    std::map<std::string, size_t> files;
    const Core::Node* const holder = layer.getRootNode()->getChild(Vozurur::ParkedObjects::HolderName());
    if (holder)
        for (const Core::Node* const node : holder->getChildNodes())
            if (const Core::GameObject* const object = dynamic_cast<const Core::GameObject*>(node))
                ++files[object->getFileName().c_str()];
    return files;
}

TEST_F(LootTest, ABuiltStageStocksWhatItsPlacedThingsSpawnAndTheFirstSpawnsTakeIt)
{
    BuildLootStage({{"data/monster.dbc", MonsterTable({{1, 0, Vozurur::Repawn::MONSTER1, 101, "monster/walker.obj"}})},
                    {"monster/walker.obj", PlainObject("walker")},
                    {"object/vase.obj", PlainObject("vase")},
                    {"map/stocked.tmap", StockedMap()}});
    Build("map/stocked.tmap");
    const Core::TiledMapLayer& layer = *ObjectLayer();
    ASSERT_EQ(Mode()->m_nLivingMonsters, 2);

    // Two of each death and break part; three coins (the drop row of map id
    // 7) for each walker and for the vase without the star; the star.
    std::map<std::string, size_t> expected = {{"role/dead/dead1.obj", 2}, {"object/item/break/fx.obj", 2},
                                              {"loot/coin.obj", 9}, {"loot/star.obj", 1}};
    for (int i = 1; i <= 6; ++i)
        expected["role/dead/d" + std::to_string(i) + ".obj"] = 2;
    for (int i = 1; i <= 3; ++i)
        expected["object/item/break/d" + std::to_string(i) + ".obj"] = 2;
    EXPECT_EQ(ParkedFiles(layer), expected);
    EXPECT_EQ(Mode()->m_nThingCounter, 0u) << "the stock names nothing of play";

    const Vozurur::MonsterRecord walker = OrcDeath();
    const Vozurur::ThingRecord vase = Vase();
    const Math::Vector3 place(200.0f, 100.0f, 0.0f);
    const struct
    {
        const char* m_Case;
        std::function<void()> m_Spawn;
        u32 m_nObjects;
    } cases[] = {
        {"death", [&] { Mode()->spawnDeathEffect(walker, place); }, 7},
        {"break", [&] { Mode()->spawnBreakPieces(vase, place); }, 4},
        {"drops", [&] { Mode()->spawnDrops(place); }, 3},
        {"star", [&] { Mode()->spawnStar(place); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Case);
        std::set<const Core::Node*> parked;
        if (const Core::Node* const holder = layer.getRootNode()->getChild(Vozurur::ParkedObjects::HolderName()))
            parked.insert(holder->getChildNodes().begin(), holder->getChildNodes().end());
        const u32 nBefore = Mode()->m_nThingCounter;
        c.m_Spawn();
        ASSERT_EQ(Mode()->m_nThingCounter, nBefore + c.m_nObjects);
        for (u32 i = nBefore + 1; i <= nBefore + c.m_nObjects; ++i) {
            const Core::GameObject* const object = Object("Ic-" + std::to_string(i));
            ASSERT_NE(object, nullptr) << i;
            EXPECT_EQ(parked.count(object), 1u) << "Ic-" << i << " (" << object->getFileName().c_str()
                                                << ") was made instead of taken from the stock";
        }
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(layer), parked.size() - c.m_nObjects);
    }
    const Core::GameObject* const piece = Object("Ic-2");
    ASSERT_NE(piece, nullptr);
    const Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(piece->findNode("body")->getAttachedObject());
    ASSERT_NE(sprite, nullptr);
    EXPECT_STREQ(sprite->getImage()->m_FileName.c_str(), "role/dead/orc_d1.tex") << "a stocked piece shows its image";
    EXPECT_EQ(Running(piece), (std::vector<std::string>{"fly"}));
}

TEST_F(LootTest, AnEffectWithoutItsSequenceGoesAtTheEndOfTheFrame)
{
    BuildLootStage({{"role/dead/dead1.obj", PlainObject("effect")}});
    const Vozurur::MonsterRecord monster = OrcDeath("missing");
    TestSupport::LogCapture log;
    Mode()->spawnDeathEffect(monster, Math::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ObjectNames().size(), 7u);
    EXPECT_TRUE(log.contains("has no sequence [play] to end with"));
    EXPECT_TRUE(log.contains("has no sequence [missing] to end with"));
    Frame();
    EXPECT_TRUE(ObjectNames().empty());
}

TEST_F(LootTest, TheGemAppearsAtTheStagesGemNodeAndStays)
{
    BuildLootStage();
    Mode()->spawnGem();
    const Core::GameObject* const gem = Object("Ic-1");
    ASSERT_NE(gem, nullptr);
    EXPECT_STREQ(gem->getFileName().c_str(), "object/gem/gem.obj");
    EXPECT_EQ(gem->getPosition(), Math::Vector3(640.0f, 32.0f, 0.0f));
    ASSERT_NE(LootItemOf(gem), nullptr);
    EXPECT_EQ(LootItemOf(gem)->m_pRecord->m_nType, 200u);
    EXPECT_EQ(Running(gem), (std::vector<std::string>{"onshow"}));
    Frames(20);
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Ic-1"})) << "the gem stays after its show";

    Build("map/nogem.tmap");
    TestSupport::LogCapture log;
    Mode()->spawnGem();
    EXPECT_TRUE(ObjectNames().empty());
    EXPECT_TRUE(log.contains("no node \"gem\""));

    std::vector<Thing> things = LOOT_THINGS;
    things.erase(things.begin() + 4);
    BuildLootStage({{"data/things.dbc", ThingTable(things)}});
    Mode()->spawnGem();
    EXPECT_TRUE(ObjectNames().empty()) << "no gem record, no gem";
}

} // namespace
