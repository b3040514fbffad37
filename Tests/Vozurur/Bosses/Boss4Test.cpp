// The fourth boss in the arena: the charge series and its count, a charge
// stopped by a wall, the patrol's ends with the turn, throw, rise and sprint,
// walls that turn it and surfaces that do not, and missing content.
#include "BossArena.h"
#include "Engine/GameObject/core_GameObject.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss4.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

const float FAR_X = 560.0f, FAR_Y = 400.0f; // a hero out of reach
const char* const THROWN = "object/thrown/rock.obj";

// Row 0: walking at 1 unit a second, reach 6 (96 scene units), wind-up 0.5,
// charges at 0 (standing) of 0.5 s, 1 charge; row 1: the rock, a 0.5 s throw
// rising at 2 units a second; row 2: wind-up 0.3, sprinting at 1 unit a
// second for 1 s.
std::vector<BossRow> Rows(float fCharges = 1.0f, float fChargeSpeed = 0.0f, float fChargeTime = 0.5f)
{
    std::vector<BossRow> rows(3);
    for (BossRow& row : rows)
        for (float& f : row.m_fParameters)
            f = 0.0f;
    rows[0].m_fSpeed = 4.0f;
    rows[0].m_fParameters[0] = 6.0f;
    rows[0].m_fParameters[1] = 0.5f;
    rows[0].m_fParameters[2] = fChargeSpeed;
    rows[0].m_fParameters[3] = fChargeTime;
    rows[0].m_fParameters[5] = fCharges;
    rows[1].m_Projectile = THROWN;
    rows[1].m_fParameters[4] = 0.5f;
    rows[1].m_fParameters[5] = 2.0f;
    rows[2].m_fSpeed = 4.0f;
    rows[2].m_fParameters[1] = 0.3f;
    rows[2].m_fParameters[3] = 1.0f;
    return rows;
}

BossShape Boss4Shape()
{
    BossShape shape;
    shape.m_BossClass = Vozurur::Boss4::CLASS_NAME;
    return shape;
}

class Boss4Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        AddFiles({{THROWN, SequenceObject("rock", "onshow")}});
        UseRows(Rows());
        BuildArena();
    }

    void UseRows(const std::vector<BossRow>& rows) { AddFiles({{"data/boss4.dbc", BossTable(rows)}}); }

    Vozurur::Boss4* StartBoss(float fX) { return SpawnBoss<Vozurur::Boss4>(fX, 0.0f, Boss4Shape()); }
    void Remove(Core::Actor* actor)
    {
        actor->destroyOwnerLater();
        Frame();
    }
    int Until(Vozurur::Boss4* boss, const char* state, int nLimit = 1500)
    {
        return FramesUntil([&] { return StateOf(*boss) == state; }, nLimit);
    }
};

TEST_F(Boss4Test, TheChargeCountIsTruncatedAndEachChargeRestartsItsAnimation)
{
    struct Case
    {
        float m_fCharges;
        int m_nCharges;
        bool m_bLogged;
    } cases[] = {{2.9f, 2, false}, {1.0f, 1, false}, {0.0f, 1, true}};
    for (const Case& c : cases) {
        UseRows(Rows(c.m_fCharges));
        TestSupport::LogCapture log;
        Vozurur::Boss4* const boss = StartBoss(0.0f);
        BodyOnlyHero* const hero = SpawnHero(-56.0f, 0.0f, true); // in front: it faces left
        EXPECT_NEAR(Until(boss, "run"), 120, 1) << c.m_fCharges;
        EXPECT_EQ(Until(boss, "beforeattack1", 2), 1) << c.m_fCharges << ": in front and in reach";
        EXPECT_NEAR(Until(boss, "attack1"), 30, 1) << c.m_fCharges;
        EXPECT_EQ(boss->getChargeCount(), u32(c.m_nCharges)) << c.m_fCharges;
        EXPECT_TRUE(SkinPlays(*boss, "attack1"));
        int nFrames = 0;
        bool bRestarted = false;
        while (StateOf(*boss) == "attack1" && nFrames < 300) {
            Frame();
            ++nFrames;
            if (nFrames == 25) {
                EXPECT_FALSE(SkinPlays(*boss, "attack1")) << c.m_fCharges << ": played once";
            }
            if (nFrames == 35)
                bRestarted = SkinPlays(*boss, "attack1");
        }
        EXPECT_NEAR(nFrames, c.m_nCharges * 30, 1) << c.m_fCharges;
        EXPECT_EQ(bRestarted, c.m_nCharges > 1) << c.m_fCharges << ": the next charge restarts it";
        EXPECT_EQ(StateOf(*boss), "run") << c.m_fCharges;
        EXPECT_EQ(log.contains("counts as one"), c.m_bLogged) << c.m_fCharges;
        Remove(boss);
        Remove(hero);
    }
}

TEST_F(Boss4Test, AHeroBehindIsWalkedPast)
{
    Vozurur::Boss4* const boss = StartBoss(0.0f);
    SpawnHero(56.0f, 0.0f, true); // behind it, in reach
    ASSERT_GT(Until(boss, "run"), 0);
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(StateOf(*boss), "run") << i;
    }
    EXPECT_FLOAT_EQ(VelocityOf(*boss).x, -1.0f) << "walking on at column 12 / 4";
}

TEST_F(Boss4Test, AWallStopsTheChargeWhoseTimeRunsOnAndWhichStillHurts)
{
    UseRows(Rows(1.0f, 3.0f, 1.0f));
    // A thin wall, the hero just behind it within the left collider's reach.
    BuildArena({{-640.0f, -64.0f, 704.0f, 0.0f, 1}, {-112.0f, 0.0f, -104.0f, 256.0f, 1}});
    Vozurur::Boss4* const boss = StartBoss(-60.0f);
    BodyOnlyHero* const hero = SpawnHero(-140.0f, 0.0f, true);
    ASSERT_GT(Until(boss, "attack1"), 0);
    Frames(30);
    EXPECT_EQ(StateOf(*boss), "attack1");
    EXPECT_FLOAT_EQ(VelocityOf(*boss).x, 0.0f) << "standing at the wall";
    EXPECT_FLOAT_EQ(VelocityOf(*boss).y, 0.0f);
    EXPECT_NEAR(FeetOf(*boss).x, -104.0f + 38.4f, 3.0f) << "a fifth of its width from the wall";
    hero->m_Hits.clear();
    int nFrames = 0;
    while (StateOf(*boss) == "attack1" && nFrames < 100) {
        Frame();
        ++nFrames;
    }
    EXPECT_NEAR(nFrames, 30, 1) << "the charge's second runs on";
    EXPECT_GE(hero->m_Hits.size(), size_t(nFrames - 1)) << "a strike every frame of contact";
}

TEST_F(Boss4Test, AtEachEndOfThePatrolItTurnsThrowsRisesAndSprints)
{
    SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss4* const boss = StartBoss(-300.0f);
    ASSERT_GT(Until(boss, "run"), 0);
    EXPECT_FALSE(FacesRight(*boss));
    ASSERT_GT(Until(boss, "beforeattack2"), 0);
    EXPECT_LT(FeetOf(*boss).x, -383.0f) << "past \"point1\"";
    EXPECT_EQ(boss->getTurnRequest(), 1u);
    EXPECT_TRUE(FacesRight(*boss));
    EXPECT_EQ(VelocityOf(*boss).x, 0.0f);

    const u32 nBefore = Vozurur::g_nProjectileCounter;
    EXPECT_NEAR(Until(boss, "attack2"), 60, 1);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore + 1);
    const std::string thrownName = "~-" + std::to_string(nBefore + 1);
    Core::GameObject* const thrown = LayerObject(thrownName);
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(thrown->getFileName().c_str(), THROWN);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(VelocityOf(*boss), Math::Vector3(0.0f, 2.0f, 0.0f)) << "rising, frame " << i;
    }
    Frames(10);
    EXPECT_EQ(LayerObject(thrownName), nullptr) << "gone at the end of its \"onshow\"";

    EXPECT_GT(Until(boss, "beforeattack3", 20), 0);
    EXPECT_NEAR(Until(boss, "attack3"), 18, 1);
    Frame();
    EXPECT_FLOAT_EQ(VelocityOf(*boss).x, 1.0f) << "sprinting right at row 2's column 12 / 4";
    EXPECT_NEAR(Until(boss, "run"), 59, 1);

    ASSERT_GT(Until(boss, "beforeattack2"), 0);
    EXPECT_GT(FeetOf(*boss).x, 447.0f) << "past \"point\"";
    EXPECT_EQ(boss->getTurnRequest(), 2u);
    EXPECT_FALSE(FacesRight(*boss));
    EXPECT_EQ(boss->getFacing(), 0u);
}

TEST_F(Boss4Test, OnlyASolidWallTurnsIt)
{
    struct Case
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        bool m_bTurns;
    } cases[] = {
        {"solid wall", {{-640.0f, -64.0f, 704.0f, 0.0f, 1}, {-208.0f, 0.0f, -192.0f, 256.0f, 1}}, true},
        {"one-way platform", {{-640.0f, -64.0f, 704.0f, 0.0f, 1}, {-208.0f, 0.0f, -192.0f, 256.0f, 2}}, false},
        {"a ledge", {{-200.0f, -64.0f, 704.0f, 0.0f, 1}}, false},
    };
    for (const Case& c : cases) {
        BuildArena(c.m_Blocks);
        SpawnHero(FAR_X, FAR_Y, true);
        Vozurur::Boss4* const boss = StartBoss(-100.0f);
        ASSERT_GT(Until(boss, "run"), 0) << c.m_Name;
        bool bTurned = false;
        for (int i = 0; i < 150; ++i) {
            Frame();
            bTurned = bTurned || FacesRight(*boss);
        }
        EXPECT_EQ(bTurned, c.m_bTurns) << c.m_Name;
        EXPECT_EQ(boss->getFacing(), c.m_bTurns ? 1u : 0u) << c.m_Name;
        EXPECT_EQ(VelocityOf(*boss).x, c.m_bTurns ? 1.0f : -1.0f) << c.m_Name;
        if (!c.m_bTurns) {
            EXPECT_TRUE(boss->canMoveLeft()) << c.m_Name;
        }
    }
}

TEST_F(Boss4Test, MissingContentIsLoggedOnceAndItsStepSkipped)
{
    struct Case
    {
        const char* m_Name;
        const char* m_File;
        const char* m_Logged;
    } cases[] = {
        {"a thrown file that is not there", "object/thrown/none.obj", "cannot be made from [object/thrown/none.obj]"},
        {"a thrown object without \"onshow\"", "object/thrown/mute.obj", "mute.obj"},
    };
    AddFiles({{"object/thrown/mute.obj", SequenceObject("mute", "other")}});
    for (const Case& c : cases) {
        std::vector<BossRow> rows = Rows();
        rows[1].m_Projectile = c.m_File;
        UseRows(rows);
        TestSupport::LogCapture log;
        BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
        Vozurur::Boss4* const boss = StartBoss(-300.0f);
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        ASSERT_GT(Until(boss, "attack2"), 0) << c.m_Name;
        Frame();
        EXPECT_EQ(LayerObject("~-" + std::to_string(nBefore + 1)), nullptr) << c.m_Name << ": nothing stays";
        ASSERT_GT(Until(boss, "beforeattack2"), 0) << c.m_Name << ": the other end";
        ASSERT_GT(Until(boss, "beforeattack3"), 0) << c.m_Name;
        EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore + 1) << c.m_Name << ": not thrown again";
        size_t nLogged = 0;
        for (const std::string& line : log.lines())
            nLogged += line.find(c.m_Logged) != std::string::npos ? 1 : 0;
        EXPECT_EQ(nLogged, 1u) << c.m_Name << ::testing::PrintToString(log.lines());
        Remove(boss);
        Remove(hero);
    }

    // Without the patrol's ends it walks between walls and logs each once.
    BuildArena({{-640.0f, -64.0f, 704.0f, 0.0f, 1}, {-320.0f, 0.0f, -256.0f, 256.0f, 1},
                {256.0f, 0.0f, 320.0f, 256.0f, 1}});
    for (const char* end : {"point1", "point"}) {
        Core::Node* const node = Layer1()->removeChild(Utils::String(end));
        ASSERT_NE(node, nullptr);
        node->Release();
    }
    TestSupport::LogCapture log;
    SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss4* const boss = StartBoss(0.0f);
    int nTurns = 0;
    u32 nFacing = boss->getFacing();
    for (int i = 0; i < 900; ++i) {
        Frame();
        ASSERT_NE(StateOf(*boss), "beforeattack2") << i;
        nTurns += boss->getFacing() != nFacing ? 1 : 0;
        nFacing = boss->getFacing();
    }
    EXPECT_GE(nTurns, 2);
    size_t nLeft = 0, nRight = 0;
    for (const std::string& line : log.lines()) {
        nLeft += line.find("\"point1\"") != std::string::npos ? 1 : 0;
        nRight += line.find("\"point\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(nLeft, 1u);
    EXPECT_EQ(nRight, 1u);
}

} // namespace
