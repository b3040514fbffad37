// A walker on a stage the game mode builds: it gets its record and walks the
// stage's floor, and its death leaves the stage's drops and its death effect
// on the object layer, spawned by the game mode itself.
#include "Engine/Physics/phys_Character.h"
#include "StageFixtures.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "WalkerWorld.h"

namespace {

using namespace StageFixtures;

const uint32_t WALKER_POINT = 2;

// Two layers; a floor of surface 1 whose top is at y 0 under the objects,
// and one walker's spawn point on it. One physics unit is 64 world units.
std::vector<unsigned char> WalkerStage()
{
    MapWriter map;
    map.Values(0).Bool("UsePhys", true).U32("SysUnit", 64);
    const uint32_t ground = map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    const uint32_t floor = map.Node(ground, "floor", 0.0f, -32.0f);
    map.Values(map.Component(floor, "Core.ColliderBox2D"))
        .Floats("Size", VT_DIM_FLOAT, {2560.0f, 64.0f})
        .U32("SurfaceType", 1);
    map.Point(objects, WALKER_POINT, 0.0f, 0.0f);
    return map.MapFile();
}

Files WalkerStageFiles()
{
    DbcWriter drops({"map", "type1", "count1", "type2", "count2", "type3", "count3"});
    drops.AddRow({7, 101, 2, 0, 0, 0, 0});
    Monster walker{1, 0, int(WALKER_POINT), 101, "role/walker.obj"};
    Files files{
        {"data/things.dbc", ThingTable({{101, 0, 0, "loot/coin.obj", 101, "get.ogg", "coin.tex"}})},
        {"data/drop.dbc", drops.Bytes()},
        {"data/map.dbc", MapTable(7)},
        {"data/monster.dbc", MonsterTable({walker})},
        {"map/stage.tmap", WalkerStage()},
        {"role/walker.obj", WalkerTest::MonsterFile()},
        {"role/walker.sprt", WalkerTest::ModelSprite()},
        {"role/walker.tex", WalkerTest::Picture(64, 64)},
        {"role/bar.tex", WalkerTest::Picture(32, 4)},
        {"loot/coin.obj", BodyObject("coin", true)},
        {"role/dead/dead1.obj", SequenceObject("effect", {"play"})},
        {"test/white.tex", Texture()},
    };
    for (int i = 1; i <= 6; ++i) {
        files["role/dead/d" + std::to_string(i) + ".obj"] = PieceObject("fly");
        files["role/dead/orc_d" + std::to_string(i) + ".tex"] = Texture();
    }
    return files;
}

class WalkerStageTest : public StageTest
{
protected:
    // The objects on the object layer made from the file.
    size_t CountFrom(const char* fileName) const
    {
        size_t n = 0;
        for (const std::string& name : ObjectNames())
            n += Object(name)->getFileName() == fileName ? 1 : 0;
        return n;
    }

    GameFixtures::HeroDataScope m_HeroData;
};

} // namespace

TEST_F(WalkerStageTest, AWalkerOfTheStageWalksAndItsDeathLeavesDropsAndTheDeathEffect)
{
    Mount(WalkerStageFiles());
    Build("map/stage.tmap");
    Core::GameObject* const monster = Object("M-1");
    ASSERT_NE(monster, nullptr);
    Vozurur::RunMonster* const walker =
        dynamic_cast<Vozurur::RunMonster*>(monster->findComponent(Utils::String("Vozurur.RunMonster"), false));
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(walker->getRecord(), nullptr) << "the level builder hands the record over";
    EXPECT_EQ(walker->getHitPoints(), 10u);
    EXPECT_EQ(Mode()->m_nLivingMonsters, 1);

    Frames(30);
    ASSERT_NE(walker->getCharacter(), nullptr);
    EXPECT_TRUE(walker->isInState(Utils::String("run")));
    EXPECT_LT(monster->getPosition().x, -20.0f) << "walking left on the stage's floor";
    EXPECT_NEAR(monster->getPosition().y, 0.0f, 1.0f) << "standing on it";

    const u32 exp = Vozurur::HeroData::getInstance()->m_nExp;
    Core::Actor::postMessage(walker, new Vozurur::HurtMsg(Vozurur::HurtMsg::TYPE_HIT, Vozurur::AMode::KILL_DAMAGE));
    Frame();
    EXPECT_EQ(Object("M-1"), nullptr) << "gone at the end of the frame";
    EXPECT_EQ(CountFrom("loot/coin.obj"), 2u) << "the stage's drop row";
    EXPECT_EQ(CountFrom("role/dead/dead1.obj"), 1u) << "the record's death effect";
    EXPECT_EQ(Mode()->m_nLivingMonsters, 0);
    EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, exp + 7u) << "column 4";
}
