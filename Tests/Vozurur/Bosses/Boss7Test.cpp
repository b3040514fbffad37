// The final boss in the arena: its flights, the summons and the wait for
// their deaths, the five teleports with the body out of the world, the
// choice of attack, the aimed stream and the burst, hits ignored while it
// summons or hides, and its win that fades the music out and leaves the
// first-boss-win flag alone.
#include <algorithm>
#include <cmath>

#include "BossArena.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss7.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

const u32 WALKER_ID = 1002, OTHER_WALKER_ID = 1012, FLIER_ID = 1004;

// Row 0: the seven summons (col 12 stored four times the id); row 1: N1, T1
// and the speed of the stream; row 2: N2, T2 and the speed of the burst.
std::vector<BossRow> Boss7Rows(float fStreamShots = 3.0f, float fStreamInterval = 1.0f, float fBurstShots = 2.0f)
{
    std::vector<BossRow> rows(3);
    rows[0].m_fSpeed = 4.0f * WALKER_ID;
    for (float& value : rows[0].m_fParameters)
        value = float(WALKER_ID);
    rows[1].m_Projectile = "object/arrow/boss-shot.obj";
    rows[1].m_fParameters[2] = 5.0f;
    rows[1].m_fParameters[3] = fStreamShots;
    rows[1].m_fParameters[4] = fStreamInterval;
    rows[2].m_fParameters[2] = 3.0f;
    rows[2].m_fParameters[3] = fBurstShots;
    rows[2].m_fParameters[4] = 1.0f;
    return rows;
}

const float POINT_X[10] = {0.0f, -256.0f, 256.0f, -192.0f, 192.0f, -448.0f, -224.0f, 0.0f, 224.0f, 448.0f};
const float POINT_Y[10] = {0.0f, 256.0f, 256.0f, 192.0f, 192.0f, 128.0f, 320.0f, 192.0f, 320.0f, 128.0f};

class Boss7Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        m_pRandom.reset(new ForcedRandom(0));
        AddMonster(WALKER_ID, 101);
        AddMonster(OTHER_WALKER_ID, 102);
        AddMonster(FLIER_ID, 201);
        Stage(Boss7Rows());
        OpenDisplay();
    }

    void Stage(const std::vector<BossRow>& rows)
    {
        AddFiles({{"data/boss7.dbc", BossTable(rows)}});
        BuildArena();
        for (int i = 1; i <= 9; ++i)
            PlacePoint("point" + std::to_string(i), POINT_X[i], POINT_Y[i]);
    }

    Vozurur::Boss7* StartBoss(float fX = 0.0f, float fY = 128.0f)
    {
        BossShape shape;
        shape.m_BossClass = Vozurur::Boss7::CLASS_NAME;
        shape.m_bController = false;
        shape.m_bColliders = false;
        shape.m_bSensorBody = true;
        return SpawnBoss<Vozurur::Boss7>(fX, fY, shape);
    }

    // Frames until the boss leaves the state; the frames run.
    int FramesIn(const Vozurur::Boss& boss, const std::string& state, int nLimit = 1200)
    {
        int n = 0;
        while (StateOf(boss) == state && n < nLimit) {
            Frame();
            ++n;
        }
        return n;
    }

    static Math::Vector3 NodeOf(const Vozurur::Boss& boss) { return ObjectOf(boss)->getPosition(); }
    static const Vozurur::Arrow* ArrowOf(const Core::GameObject* object)
    {
        return object ? dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true))
                      : nullptr;
    }
};

TEST_F(Boss7Test, ItFliesToTheFirstPointsThenSummons)
{
    Vozurur::Boss7* const boss = StartBoss(0.0f, 128.0f);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(StateOf(*boss), "stay");
    SpawnHero(-600.0f, 0.0f, true);
    const auto changes = StateChanges(*boss, 125);
    ASSERT_EQ(changes.size(), 1u) << ::testing::PrintToString(changes);
    EXPECT_EQ(changes[0].first, "gopoint1");
    EXPECT_NEAR(changes[0].second, 120, 1);
    EXPECT_NEAR(boss->getFlight().x * UNIT, POINT_X[1] - 0.0f, 0.01f) << "the whole way in the second";
    EXPECT_NEAR(boss->getFlight().y * UNIT, POINT_Y[1] - 128.0f, 0.01f);
    EXPECT_NEAR(FramesIn(*boss, "gopoint1") + 125 - changes[0].second, 60, 1);
    const float fStep = std::hypot(boss->getFlight().x, boss->getFlight().y) * UNIT * FRAME;
    EXPECT_NEAR(NodeOf(*boss).x, POINT_X[1], fStep + 0.01f);
    EXPECT_NEAR(NodeOf(*boss).y, POINT_Y[1], fStep + 0.01f);
    EXPECT_EQ(StateOf(*boss), "gopoint1done");
    EXPECT_NEAR(FramesIn(*boss, "gopoint1done"), 300, 1);
    EXPECT_NEAR(FramesIn(*boss, "gopoint2"), 60, 1);
    EXPECT_NEAR(NodeOf(*boss).x, POINT_X[2], fStep * 3.0f + 0.01f);
    EXPECT_EQ(StateOf(*boss), "attack1");
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 2) << "two walkers summoned";
    Frames(120);
    EXPECT_EQ(StateOf(*boss), "attack1") << "waiting while they live";
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 1;
    Frames(2);
    EXPECT_EQ(StateOf(*boss), "attack1");
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 0;
    Frame();
    EXPECT_EQ(StateOf(*boss), "beforemove");
}

TEST_F(Boss7Test, TheSummonTakesTheChoicesValueRoundedToAMonsterId)
{
    struct Case
    {
        const char* m_Name;
        i32 m_nChoice;
        float m_fValue;   // the stored column (col 12: four times the value read)
        u32 m_nId;        // the monster summoned; 0: none
    } cases[] = {
        {"choice 0, column 12 of 9", 0, 9.0f, 2},
        {"choice 1 of 2.4", 1, 2.4f, 2},
        {"choice 6 of 2.5", 6, 2.5f, 3},
        {"choice 0 of four times a walker", 0, 4.0f * OTHER_WALKER_ID, OTHER_WALKER_ID},
        {"a flier", 3, float(FLIER_ID), 0},
        {"no monster", 2, 77.0f, 0},
        {"a negative value", 4, -3.0f, 0},
        {"past every id", 5, 1e20f, 0},
    };
    AddMonster(2, 103);
    AddMonster(3, 104);
    for (const Case& c : cases) {
        std::vector<BossRow> rows = Boss7Rows();
        if (c.m_nChoice == 0)
            rows[0].m_fSpeed = c.m_fValue;
        else
            rows[0].m_fParameters[c.m_nChoice - 1] = c.m_fValue;
        Stage(rows);
        m_pRandom->set(c.m_nChoice);
        Vozurur::Boss7* const boss = StartBoss();
        Vozurur::AMode::getInstance()->m_nLivingMonsters = 0;
        TestSupport::LogCapture log;
        boss->changeState(Utils::String("attack1"));
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(0, 6)) << c.m_Name;
        if (c.m_nId) {
            EXPECT_EQ(StateOf(*boss), "attack1") << c.m_Name;
            EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 2) << c.m_Name;
            Core::GameObject* const monster = LayerObject("M-1");
            ASSERT_NE(monster, nullptr) << c.m_Name;
            EXPECT_EQ(std::string(monster->getFileName().c_str()),
                      "role/monster/arena-" + std::to_string(c.m_nId) + ".obj")
                << c.m_Name;
        } else {
            EXPECT_EQ(StateOf(*boss), "beforemove") << c.m_Name << ": on without a wait";
            EXPECT_EQ(LayerObject("M-1"), nullptr) << c.m_Name;
            EXPECT_TRUE(log.contains("names no walking monster")) << c.m_Name;
        }
        // The stage goes with its monsters before the next case.
        BuildArena();
    }
}

TEST_F(Boss7Test, TheSummonRunsOnEnteringOnlyAndTheWaitEndsAtNoneLiving)
{
    Vozurur::Boss7* const boss = StartBoss();
    boss->changeState(Utils::String("attack1"));
    ASSERT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 2);
    const size_t nDraws = m_pRandom->m_Ranges.size();
    Frames(200);
    EXPECT_EQ(StateOf(*boss), "attack1");
    EXPECT_EQ(m_pRandom->m_Ranges.size(), nDraws) << "no summon at the period ends";
    EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 2);
    // Any monster's death lowers the count, summoned or not.
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 0;
    Frame();
    EXPECT_EQ(StateOf(*boss), "beforemove");
}

TEST_F(Boss7Test, FiveTeleportsFollowEverySummonWithTheBodyOutOfTheWorld)
{
    Vozurur::Boss7* const boss = StartBoss();
    SpawnHero(-600.0f, 0.0f, true);
    boss->changeState(Utils::String("attack1"));
    Vozurur::AMode::getInstance()->m_nLivingMonsters = 0;
    Frame();
    ASSERT_EQ(StateOf(*boss), "beforemove");
    const i32 picks[] = {5, 9, 9, 7, 6};
    std::vector<std::string> states;
    std::string last = StateOf(*boss);
    int nTeleport = 0;
    for (int i = 0; i < 2400 && last != "gopoint1"; ++i) {
        if (last == "move")
            m_pRandom->set(picks[nTeleport < 5 ? nTeleport : 4]);
        Frame();
        const std::string state = StateOf(*boss);
        if (state == "move" || state == "movedone")
            EXPECT_FALSE(boss->getRigidBody()->IsActive()) << state << " " << nTeleport;
        else
            EXPECT_TRUE(boss->getRigidBody()->IsActive()) << state << " " << nTeleport;
        if (state != last) {
            states.push_back(state);
            if (state == "movedone") {
                const i32 nPoint = picks[nTeleport];
                EXPECT_EQ(NodeOf(*boss), Math::Vector3(POINT_X[nPoint], POINT_Y[nPoint], 0.0f)) << nTeleport;
                EXPECT_NEAR(boss->getRigidBody()->GetPosition().x * UNIT, POINT_X[nPoint], 0.01f) << nTeleport;
                EXPECT_EQ(boss->getMovesLeft(), 4 - nTeleport);
                ++nTeleport;
                m_pRandom->set(0); // then the stream
            }
        }
        last = state;
    }
    EXPECT_EQ(nTeleport, 5);
    EXPECT_EQ(std::count(m_pRandom->m_Ranges.begin(), m_pRandom->m_Ranges.end(), std::make_pair(5, 9)), 5);
    const std::vector<std::string> cycle = {"move", "movedone", "attack2", "idle"};
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i)
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    expected.push_back("gopoint1");
    EXPECT_EQ(states, expected);
}

TEST_F(Boss7Test, TheDrawAfterATeleportChoosesTheStreamOrTheBurst)
{
    struct Case
    {
        i32 m_nDraw;
        const char* m_State;
    } cases[] = {{0, "attack2"}, {10, "attack2"}, {11, "attack3"}, {20, "attack3"}};
    for (const Case& c : cases) {
        Vozurur::Boss7* const boss = StartBoss();
        boss->changeState(Utils::String("movedone"));
        m_pRandom->set(c.m_nDraw);
        EXPECT_NEAR(FramesIn(*boss, "movedone"), 60, 1) << c.m_nDraw;
        EXPECT_EQ(StateOf(*boss), c.m_State) << c.m_nDraw;
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(0, 20)) << c.m_nDraw;
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss7Test, TheStreamAimsItsArrowsAtTheHeroForItsTime)
{
    struct Case
    {
        float m_fShots, m_fInterval;
        int m_nFrames;
        u32 m_nArrows;
    } cases[] = {{3.0f, 1.0f, 150, 3}, {1.0f, 0.5f, 15, 1}, {4.0f, 0.5f, 105, 4}};
    for (const Case& c : cases) {
        Stage(Boss7Rows(c.m_fShots, c.m_fInterval));
        Vozurur::Boss7* const boss = StartBoss(256.0f, 128.0f);
        SpawnHero(-256.0f, 0.0f, true);
        Frame();
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        boss->changeState(Utils::String("attack2"));
        EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore + 1) << "one on entering";
        const Vozurur::Arrow* const arrow = ArrowOf(LayerObject("~-" + std::to_string(nBefore + 1)));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->m_nDamage, 7u) << "row 0's damage";
        EXPECT_NEAR(std::hypot(arrow->m_vVelocity.x, arrow->m_vVelocity.y), 5.0f, 1e-4f) << "row 1 column 15";
        EXPECT_LT(arrow->m_vVelocity.x, 0.0f) << "towards the hero";
        EXPECT_NEAR(FramesIn(*boss, "attack2"), c.m_nFrames, 1) << c.m_fShots;
        EXPECT_EQ(StateOf(*boss), "idle");
        EXPECT_EQ(Vozurur::g_nProjectileCounter - nBefore, c.m_nArrows) << c.m_fShots;
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss7Test, TheBurstLoosesEightArrowsAtOnceWhateverItsCount)
{
    for (float fShots : {2.0f, 5.0f}) {
        Stage(Boss7Rows(3.0f, 1.0f, fShots));
        Vozurur::Boss7* const boss = StartBoss();
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        boss->changeState(Utils::String("attack3"));
        ASSERT_EQ(Vozurur::g_nProjectileCounter - nBefore, 8u) << fShots;
        const float v = 3.0f;
        const float expected[8][2] = {{v, 0}, {-v, 0}, {0, v}, {-v, v}, {v, v}, {v, -v}, {0, -v}, {-v, -v}};
        for (u32 i = 0; i < 8; ++i) {
            const Vozurur::Arrow* const arrow = ArrowOf(LayerObject("~-" + std::to_string(nBefore + 1 + i)));
            ASSERT_NE(arrow, nullptr) << i;
            EXPECT_EQ(arrow->m_vVelocity, Math::Vector3(expected[i][0], expected[i][1], 0.0f)) << i;
            EXPECT_EQ(arrow->m_nDamage, 7u) << i;
        }
        const int nFrames = FramesIn(*boss, "attack3");
        EXPECT_NEAR(nFrames, (fShots - 0.5f) * 60.0f, 1) << fShots;
        EXPECT_EQ(Vozurur::g_nProjectileCounter - nBefore, 8u) << fShots << ": nothing more";
        boss->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss7Test, HitsAreIgnoredWhileItSummonsOrHides)
{
    struct Case
    {
        const char* m_State;
        u32 m_nHP;
        size_t m_nSounds;
    } cases[] = {{"attack1", 200, 0}, {"move", 200, 0}, {"movedone", 170, 1}, {"idle", 170, 1}};
    for (const Case& c : cases) {
        m_Audio.m_Pool.m_Played.clear();
        Vozurur::Boss7* const boss = StartBoss();
        boss->changeState(Utils::String(c.m_State));
        Hit(boss, 30);
        Frame();
        EXPECT_EQ(boss->getHP(), c.m_nHP) << c.m_State;
        EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), c.m_nSounds) << c.m_State;
        EXPECT_FLOAT_EQ(BarValue(), float(c.m_nHP) / 2.0f) << c.m_State;
        Scene()->RemoveWindow(m_pDisplay);
        OpenDisplay();
        boss->destroyOwnerLater();
        BuildArena();
    }
}

TEST_F(Boss7Test, TouchHurtsOutsideTheHidingStates)
{
    Vozurur::Boss7* const boss = StartBoss(0.0f, 128.0f);
    BodyOnlyHero* const hero = SpawnHero(0.0f, 128.0f, true);
    for (const char* state : {"stay", "idle", "attack1", "move", "movedone", "dead"}) {
        boss->changeState(Utils::String(state));
        Frames(2);
        hero->m_Hits.clear();
        Frames(3);
        const bool bHurts = std::string(state) != "movedone" && std::string(state) != "move" &&
                            std::string(state) != "dead";
        EXPECT_EQ(!hero->m_Hits.empty(), bHurts) << state;
    }
}

TEST_F(Boss7Test, ItsWinFadesTheMusicOutAndLeavesTheFirstBossWinFlag)
{
    struct Case
    {
        const char* m_Name;
        u32 m_nKey;
        std::vector<std::string> m_Events;
        bool m_bMusic;
    } cases[] = {
        {"first win", 1, {"boss7:boss7-win"}, true},
        {"second win", 2, {}, true},
        {"music off", 1, {"boss7:boss7-win"}, false},
    };
    for (const Case& c : cases) {
        Vozurur::SoundMgr::getInstance()->m_bMusicOn = c.m_bMusic;
        m_Analytics.m_Events.clear();
        m_Audio.m_Music.m_Fades.clear();
        m_Settings->SetUInt(Utils::String("s66"), c.m_nKey);
        Vozurur::LevelTable::getInstance()->m_bFirstBossWin = false;
        Scene()->RemoveWindow(m_pDisplay);
        OpenDisplay();
        Vozurur::Boss7* const boss = StartBoss();
        Hit(boss, 150);
        Frame();
        ASSERT_FLOAT_EQ(BarValue(), 25.0f) << c.m_Name;
        Hit(boss, 1000);
        Frame();
        EXPECT_EQ(StateOf(*boss), "dead") << c.m_Name;
        EXPECT_FLOAT_EQ(BarValue(), 0.0f) << c.m_Name;
        EXPECT_EQ(m_Analytics.m_Events, c.m_Events) << c.m_Name;
        EXPECT_FALSE(Vozurur::LevelTable::getInstance()->m_bFirstBossWin) << c.m_Name;
        EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("s66"), 0), 2u) << c.m_Name;
        EXPECT_EQ(m_Audio.m_Music.m_Fades, c.m_bMusic ? std::vector<std::string>{"@0.3"} : std::vector<std::string>{})
            << c.m_Name << ": faded out at once";

        const int nEnd = FramesUntil([&] { return m_Spawns.count(GameFixtures::SpawnRecorder::DROPS) > 0; });
        EXPECT_NEAR(nEnd, 60, 2) << c.m_Name << ": the 1 s sequence";
        const std::string gemName = "Ic-" + std::to_string(Vozurur::AMode::getInstance()->m_nThingCounter + 1);
        const int nGem = FramesUntil([&] { return LayerObject(gemName) != nullptr; }, 300);
        EXPECT_NEAR(nGem, 120, 1) << c.m_Name << ": 2 s after \"dead\" ends";
        EXPECT_EQ(m_Audio.m_Music.m_Fades,
                  c.m_bMusic ? (std::vector<std::string>{"@0.3", "save.mp3@0.3"}) : std::vector<std::string>{})
            << c.m_Name;
        m_Spawns.clear();
        BuildArena();
        for (int i = 1; i <= 9; ++i)
            PlacePoint("point" + std::to_string(i), POINT_X[i], POINT_Y[i]);
    }
}

} // namespace
