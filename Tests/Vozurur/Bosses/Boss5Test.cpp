// The fifth boss in the arena: its cycle and the times of its states, the
// glides and dashes driven by position to the stage's points (never twice in
// a row to one dash point), the volley at the hero, "atk1" hurting only while
// dashing, facing by the nodes' x, and the table values it refuses; and the
// shipped boss on its shipped stage reaching every point that stage places.
#include <cmath>
#include <set>

#include "../ShippedContent.h"
#include "BossArena.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss5.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

// Row 0: N0 shots (col 16) T0 apart (col 17) at speed 4 (col 15); row 1 col
// 12 the dash time (unscaled).
std::vector<BossRow> Boss5Rows(float fDashTime = 0.5f, float fShots = 4.0f, float fInterval = 0.5f)
{
    std::vector<BossRow> rows(2);
    rows[0].m_fParameters[2] = 4.0f;
    rows[0].m_fParameters[3] = fShots;
    rows[0].m_fParameters[4] = fInterval;
    rows[1].m_fSpeed = fDashTime;
    return rows;
}

// Where the points of the test stage are (world units): the glide points 1
// to 3 high up, the dash points 4 to 9 spread over the arena.
const float POINT_X[10] = {0.0f, -256.0f, 0.0f, 256.0f, -448.0f, -256.0f, -64.0f, 64.0f, 256.0f, 448.0f};
const float POINT_Y[10] = {0.0f, 256.0f, 320.0f, 256.0f, 64.0f, 128.0f, 64.0f, 128.0f, 64.0f, 128.0f};

class Boss5Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        m_pRandom.reset(new ForcedRandom(1));
    }

    // The arena with the nine points of the table above, the table of the rows.
    void Stage(const std::vector<BossRow>& rows)
    {
        AddFiles({{"data/boss5.dbc", BossTable(rows)}});
        BuildArena();
        for (int i = 1; i <= 9; ++i)
            PlacePoint("point" + std::to_string(i), POINT_X[i], POINT_Y[i]);
    }

    static BossShape Shape()
    {
        BossShape shape;
        shape.m_BossClass = Vozurur::Boss5::CLASS_NAME;
        shape.m_bController = false;
        shape.m_bColliders = false;
        shape.m_bSensorBody = true;
        shape.m_StrikeNode = "atk1";
        return shape;
    }

    Vozurur::Boss5* StartBoss(float fX = 0.0f, float fY = 64.0f)
    {
        return SpawnBoss<Vozurur::Boss5>(fX, fY, Shape());
    }

    static Math::Vector3 NodeOf(const Vozurur::Boss& boss) { return ObjectOf(boss)->getPosition(); }
};

TEST_F(Boss5Test, TheCycleRunsItsStatesForTheirTimes)
{
    Stage(Boss5Rows(0.5f, 4.0f, 0.5f));
    Vozurur::Boss5* const boss = StartBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(StateOf(*boss), "stop");
    EXPECT_EQ(boss->getHP(), 200u);
    SpawnHero(-600.0f, 400.0f, true);
    // stop 1, gopoint 1, beforeattack 3, attack (4 - 1) 0.5 + 0.25, beforeattack1 5, five dashes of 0.5.
    const std::vector<std::pair<std::string, float>> expected = {
        {"gopoint", 1.0f},  {"beforeattack", 2.0f}, {"attack", 5.0f},
        {"beforeattack1", 6.75f}, {"attack1", 11.75f}, {"gopoint", 14.25f}, {"beforeattack", 15.25f}};
    const auto changes = StateChanges(*boss, 930);
    ASSERT_GE(changes.size(), expected.size()) << ::testing::PrintToString(changes);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].first, expected[i].first) << i;
        EXPECT_NEAR(changes[i].second, expected[i].second * 60.0f, 1.01f + i) << expected[i].first;
    }
}

TEST_F(Boss5Test, OneDashSeriesMakesFiveDashesAndNeverRepeatsAPoint)
{
    struct Case
    {
        i32 m_nPick;                 // every draw
        std::vector<u32> m_Points;   // the dash points, in order
    } cases[] = {
        {9, {9, 8, 9, 8, 9}},
        {5, {5, 6, 5, 6, 5}},
        {4, {4, 5, 4, 5, 4}},
    };
    Stage(Boss5Rows(0.5f, 1.0f, 0.5f));
    for (const Case& c : cases) {
        m_pRandom->set(c.m_nPick);
        Vozurur::Boss5* const boss = StartBoss();
        ASSERT_NE(boss, nullptr);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack1"; }, 900), 0) << c.m_nPick;
        m_pRandom->m_Ranges.clear();
        std::vector<u32> points{boss->getLastPoint()};
        int nFrames = 0;
        while (StateOf(*boss) == "attack1" && nFrames < 400) {
            const Math::Vector3 velocity = boss->getMoveVelocity();
            const u32 nTarget = boss->getLastPoint();
            Frame();
            ++nFrames;
            // A dash ends as the next begins (a new velocity) or the series ends:
            // its point is reached within one frame's step.
            if (StateOf(*boss) != "attack1" || boss->getMoveVelocity() != velocity) {
                const Math::Vector3 node = NodeOf(*boss);
                const float fStep = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) * UNIT * FRAME;
                EXPECT_NEAR(node.x, POINT_X[nTarget], fStep + 0.01f) << c.m_nPick << " dash to " << nTarget;
                EXPECT_NEAR(node.y, POINT_Y[nTarget], fStep + 0.01f) << c.m_nPick << " dash to " << nTarget;
                if (StateOf(*boss) == "attack1")
                    points.push_back(boss->getLastPoint());
            }
        }
        EXPECT_NEAR(nFrames, 150, 5) << c.m_nPick << ": five dashes of 0.5 s";
        EXPECT_EQ(StateOf(*boss), "gopoint") << c.m_nPick;
        EXPECT_EQ(points, c.m_Points) << c.m_nPick;
        const std::vector<std::pair<i32, i32>> dashDraws(4, {4, 9});
        ASSERT_GE(m_pRandom->m_Ranges.size(), 4u);
        const std::vector<std::pair<i32, i32>> firstDraws(m_pRandom->m_Ranges.begin(),
                                                          m_pRandom->m_Ranges.begin() + 4);
        EXPECT_EQ(firstDraws, dashDraws);
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(1, 3)) << "then a glide point";
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss5Test, AGlideEndsAtItsPointDrivenByPositionAlone)
{
    Stage(Boss5Rows());
    for (i32 nPick : {1, 2, 3}) {
        m_pRandom->set(nPick);
        Vozurur::Boss5* const boss = StartBoss(-320.0f, 64.0f);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "gopoint"; }), 0);
        const Math::Vector3 velocity = boss->getMoveVelocity();
        EXPECT_NEAR(velocity.x * UNIT, POINT_X[nPick] + 320.0f, 0.01f) << nPick << ": the whole way in the second";
        EXPECT_NEAR(velocity.y * UNIT, POINT_Y[nPick] - 64.0f, 0.01f) << nPick;
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack"; }), 0);
        const float fStep = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) * UNIT * FRAME;
        EXPECT_NEAR(NodeOf(*boss).x, POINT_X[nPick], fStep + 0.01f) << nPick;
        EXPECT_NEAR(NodeOf(*boss).y, POINT_Y[nPick], fStep + 0.01f) << nPick;
        EXPECT_NEAR(boss->getRigidBody()->GetPosition().x * UNIT, NodeOf(*boss).x, 0.01f) << nPick;
        EXPECT_EQ(boss->getRigidBody()->GetLinearVelocity(), Math::Vector3::ZERO) << nPick << ": no velocity set";
        Frames(30);
        EXPECT_NEAR(NodeOf(*boss).y, POINT_Y[nPick], fStep + 0.01f) << nPick << ": it hangs there";
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss5Test, TheVolleyFiresItsArrowsAtTheHeroForItsTime)
{
    struct Case
    {
        float m_fShots, m_fInterval;
        int m_nFrames;  // the state's length
        u32 m_nArrows;
    } cases[] = {{4.0f, 0.5f, 105, 4}, {1.0f, 1.0f, 30, 1}, {3.0f, 1.0f, 150, 3}};
    for (const Case& c : cases) {
        Stage(Boss5Rows(0.5f, c.m_fShots, c.m_fInterval));
        Vozurur::Boss5* const boss = StartBoss();
        SpawnHero(-400.0f, 64.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack"; }, 400), 0);
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack"; }, 400), 0);
        const u32 nFirst = Vozurur::g_nProjectileCounter;
        EXPECT_EQ(nFirst, nBefore + 1) << "one arrow on entering";
        Core::GameObject* const arrow = LayerObject("~-" + std::to_string(nFirst));
        ASSERT_NE(arrow, nullptr);
        const Vozurur::Arrow* const shot =
            dynamic_cast<Vozurur::Arrow*>(arrow->findComponent(Utils::String("Vozurur.Arrow"), true));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->m_nDamage, 7u);
        EXPECT_NEAR(std::hypot(shot->m_vVelocity.x, shot->m_vVelocity.y), 4.0f, 1e-4f) << "column 15";
        EXPECT_LT(shot->m_vVelocity.x, 0.0f) << "towards the hero";
        int nFrames = 0;
        while (StateOf(*boss) == "attack" && nFrames < 400) {
            Frame();
            ++nFrames;
        }
        EXPECT_NEAR(nFrames, c.m_nFrames, 1) << c.m_fShots;
        EXPECT_EQ(Vozurur::g_nProjectileCounter - nFirst + 1, c.m_nArrows) << c.m_fShots;
        EXPECT_EQ(StateOf(*boss), "beforeattack1");
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss5Test, TheDashColliderHurtsOnlyWhileDashingTheBodyAlwaysButDead)
{
    // Every point where the boss stands: it never moves, and the hero stays
    // in "atk1" in front of it (clear of the body); its arrows stay in its figure.
    std::vector<BossRow> rows = Boss5Rows(0.5f, 1.0f, 0.5f);
    rows[0].m_fParameters[2] = 0.0f;
    Stage(rows);
    for (int i = 1; i <= 9; ++i)
        PlacePoint("point" + std::to_string(i), 0.0f, 64.0f);
    Vozurur::Boss5* const boss = StartBoss(0.0f, 64.0f);
    BodyOnlyHero* const inFront = SpawnHero(-64.0f, 64.0f, true);
    std::map<std::string, size_t> hits;
    int nFrames = 0;
    // Each frame's hits go to the state its actions ran in.
    while (nFrames < 900 && !(StateOf(*boss) == "gopoint" && hits.count("attack1"))) {
        const size_t before = inFront->m_Hits.size();
        const std::string state = StateOf(*boss);
        Frame();
        ++nFrames;
        hits[state] += inFront->m_Hits.size() - before;
    }
    ASSERT_EQ(boss->getFacing(), 0u);
    EXPECT_EQ(hits["stop"] + hits["gopoint"] + hits["beforeattack"] + hits["attack"] + hits["beforeattack1"], 0u)
        << ::testing::PrintToString(hits);
    EXPECT_GE(hits["attack1"], 140u) << "every frame of the five dashes";

    // The body hurts in every state but "dead".
    Vozurur::HeroData::getInstance()->m_nCurrentHP = 10;
    MoveTo(*inFront, 0.0f, 64.0f);
    hits.clear();
    for (int i = 0; i < 900; ++i) {
        const size_t before = inFront->m_Hits.size();
        const std::string state = StateOf(*boss);
        Frame();
        hits[state] += inFront->m_Hits.size() - before;
    }
    for (const char* state : {"gopoint", "beforeattack", "attack", "beforeattack1", "attack1"})
        EXPECT_GT(hits[state], 0u) << state;
    Hit(boss, 1000);
    Frame();
    ASSERT_EQ(StateOf(*boss), "dead");
    inFront->m_Hits.clear();
    Frames(20);
    EXPECT_TRUE(inFront->m_Hits.empty());
}

TEST_F(Boss5Test, ItFacesTheHeroByTheNodesXAndKeepsItsFacingAtEqualX)
{
    Stage(Boss5Rows());
    Vozurur::Boss5* const boss = StartBoss(0.0f, 64.0f);
    BodyOnlyHero* const hero = SpawnHero(-300.0f, 300.0f, true);
    struct Step
    {
        float m_fHeroX; // relative to the boss's node
        bool m_bRight;
    } steps[] = {{-100.0f, false}, {100.0f, true}, {0.0f, true}, {-100.0f, false}, {0.0f, false}};
    // The boss stands in "stop" for a second: every step is over by then.
    for (const Step& step : steps) {
        MoveTo(*hero, NodeOf(*boss).x + step.m_fHeroX, 300.0f);
        Frames(2);
        EXPECT_EQ(FacesRight(*boss), step.m_bRight) << step.m_fHeroX;
        EXPECT_EQ(boss->getFacing(), step.m_bRight ? 1u : 0u) << step.m_fHeroX;
    }
    Hit(boss, 1000);
    Frame();
    MoveTo(*hero, NodeOf(*boss).x + 100.0f, 300.0f);
    Frames(2);
    EXPECT_TRUE(FacesRight(*boss)) << "it turns when dead too";
}

TEST_F(Boss5Test, ADashTimeOfZeroOrLessOrNoUnitScaleLeavesItInert)
{
    struct Case
    {
        const char* m_Name;
        float m_fDashTime;
        bool m_bNoScale;
        const char* m_Logged;
    } cases[] = {
        {"zero dash time", 0.0f, false, "dash time of 0"},
        {"negative dash time", -0.5f, false, "dash time of -0.5"},
        {"no unit scale", 0.5f, true, "no unit scale"},
    };
    for (const Case& c : cases) {
        Stage(Boss5Rows(c.m_fDashTime));
        TestSupport::LogCapture log;
        const float fScale = m_Driver.m_fUnitScale;
        if (c.m_bNoScale)
            m_Driver.m_fUnitScale = 0.0f;
        Vozurur::Boss5* const boss = StartBoss();
        m_Driver.m_fUnitScale = fScale;
        ASSERT_NE(boss, nullptr) << c.m_Name;
        EXPECT_TRUE(log.contains(c.m_Logged)) << c.m_Name << ": " << ::testing::PrintToString(log.lines());
        EXPECT_EQ(boss->getCurrentState(), nullptr) << c.m_Name;
        EXPECT_FALSE(boss->isActive()) << c.m_Name;
        EXPECT_EQ(boss->getHP(), 0u) << c.m_Name;
        EXPECT_TRUE(boss->getRecords().empty()) << c.m_Name;
        Hit(boss, 1000);
        Frames(2);
        EXPECT_EQ(boss->getCurrentState(), nullptr) << c.m_Name;
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss5Test, AMissingPointIsLoggedOnceAndTheBossStaysPut)
{
    Stage(Boss5Rows());
    for (int i = 1; i <= 3; ++i)
        RemovePoint("point" + std::to_string(i));
    TestSupport::LogCapture log;
    Vozurur::Boss5* const boss = StartBoss(32.0f, 64.0f);
    ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack"; }), 0);
    EXPECT_NEAR(NodeOf(*boss).x, 32.0f, 0.01f);
    EXPECT_NEAR(NodeOf(*boss).y, 64.0f, 0.01f);
    ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "gopoint"; }, 1200), 0);
    Frame();
    size_t nLogged = 0;
    for (const std::string& line : log.lines())
        nLogged += line.find("no \"point1\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nLogged, 1u);
}

TEST_F(Boss5Test, AnArrowFileThatMakesNoArrowIsLoggedOnceAndSkipped)
{
    struct Case
    {
        const char* m_Name;
        std::string m_File;
        std::map<std::string, std::vector<unsigned char>> m_Files;
    } cases[] = {
        {"no such file", "object/arrow/none.obj", {}},
        {"no arrow in it", "object/arrow/plain.obj", {{"object/arrow/plain.obj", WalkerTest::ArrowFile([] {
                                                           WalkerTest::ArrowShape shape;
                                                           shape.m_bArrow = false;
                                                           return shape;
                                                       }())}}},
    };
    for (const Case& c : cases) {
        std::vector<BossRow> rows = Boss5Rows(0.5f, 3.0f, 0.5f);
        rows[0].m_Projectile = c.m_File;
        AddFiles(c.m_Files);
        Stage(rows);
        TestSupport::LogCapture log;
        Vozurur::Boss5* const boss = StartBoss();
        SpawnHero(-400.0f, 64.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack1"; }, 600), 0) << c.m_Name;
        size_t nLogged = 0;
        for (const std::string& line : log.lines())
            nLogged += line.find(c.m_File) != std::string::npos && line.find("skipped") != std::string::npos ? 1 : 0;
        EXPECT_EQ(nLogged, 1u) << c.m_Name << ": " << ::testing::PrintToString(log.lines());
        boss->destroyOwnerLater();
        Frame();
    }
}

// The boss of map/boss5.tmap, built with its object and table as the build
// packed them, glides to each of the stage's "point1" to "point3" and dashes
// to each of its "point4" to "point9"; the stage places each name once, since
// the boss goes to the first node of a name.
TEST_F(Boss5Test, OnItsShippedStageItReachesEveryPointTheStagePlaces)
{
    ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives(false));
    Core::TiledMap* const map = Core::TiledMap::Load(Utils::String("map/boss5.tmap"), Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->getLayerCount(), 1u);
    Math::Vector3 points[10];
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "point" + std::to_string(i);
        int nPlaced = 0;
        for (const Core::Node* node : map->getLayer(1)->getRootNode()->getChildNodes())
            if (node->getName() == name.c_str()) {
                points[i] = node->getPosition();
                ++nPlaced;
            }
        EXPECT_EQ(nPlaced, 1) << name;
    }
    Scene()->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
    Core::GameObject* const object = LayerObject("boss");
    ASSERT_NE(object, nullptr);
    Vozurur::Boss5* const boss =
        dynamic_cast<Vozurur::Boss5*>(object->findComponent(Utils::String(Vozurur::Boss5::CLASS_NAME), false));
    ASSERT_NE(boss, nullptr);
    SpawnHero(96.0f, 400.0f, true);

    // Within one frame's step of the point, as the move's last frame leaves it.
    const auto ExpectAt = [&](u32 nPoint, const Math::Vector3& velocity, const char* move) {
        const float fStep = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y) * UNIT * FRAME;
        EXPECT_NEAR(NodeOf(*boss).x, points[nPoint].x, fStep + 0.01f) << move << " to point" << nPoint;
        EXPECT_NEAR(NodeOf(*boss).y, points[nPoint].y, fStep + 0.01f) << move << " to point" << nPoint;
    };
    // Three cycles, each a glide forced to one point and dashes forced to start
    // at another, which alternate with the next number (9 with 8). The glide
    // is drawn on entering "gopoint": the force changes once the last dash starts.
    const i32 glides[] = {1, 2, 3}, dashes[] = {4, 6, 8};
    std::set<u32> reached;
    m_pRandom->set(glides[0]);
    for (int nCycle = 0; nCycle < 3; ++nCycle) {
        SCOPED_TRACE(nCycle);
        if (StateOf(*boss) != "gopoint") {
            ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "gopoint"; }, 600), 0);
        }
        const Math::Vector3 glide = boss->getMoveVelocity();
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack"; }, 120), 0);
        ExpectAt(u32(glides[nCycle]), glide, "glide");
        reached.insert(u32(glides[nCycle]));

        m_pRandom->set(dashes[nCycle]);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack1"; }, 900), 0);
        int nDashes = 1, nFrames = 0;
        while (StateOf(*boss) == "attack1" && nFrames < 600) {
            const Math::Vector3 dash = boss->getMoveVelocity();
            const u32 nTarget = boss->getLastPoint();
            Frame();
            ++nFrames;
            if (StateOf(*boss) == "attack1" && boss->getMoveVelocity() == dash)
                continue;
            ExpectAt(nTarget, dash, "dash");
            reached.insert(nTarget);
            if (++nDashes == 5 && nCycle < 2)
                m_pRandom->set(glides[nCycle + 1]);
        }
        ASSERT_EQ(nDashes, 6) << "five dashes, each ended";
        ASSERT_EQ(StateOf(*boss), "gopoint");
    }
    EXPECT_EQ(reached, (std::set<u32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

} // namespace
