// The first boss in the arena: its states and their times from the two rows
// of its table, patrol turns at ledges and walls, the hero-in-reach test, the
// two kinds of dash and their strikes.
#include "BossArena.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss1.h"

namespace {

using namespace BossArena;

// Row 0 wind-up 0.5, dash 1.0 s with its strike at 0.4, rest 1.5; row 1
// wind-up 0.6, periods of 0.5 s, rest 1.0, 2.7 periods. Reach 4 (64 units).
std::vector<BossRow> TimedRows(float fSeriesCount = 2.7f, float fDashSpeed = 0.0f)
{
    std::vector<BossRow> rows(2);
    rows[0].m_fParameters[0] = 4.0f;
    rows[0].m_fParameters[1] = 0.5f;
    rows[0].m_fParameters[2] = fDashSpeed;
    rows[0].m_fParameters[3] = 1.0f;
    rows[0].m_fParameters[4] = 1.5f;
    rows[0].m_fParameters[5] = 0.4f;
    rows[1].m_fParameters[1] = 0.6f;
    rows[1].m_fParameters[2] = fDashSpeed;
    rows[1].m_fParameters[3] = 0.5f;
    rows[1].m_fParameters[4] = 1.0f;
    rows[1].m_fParameters[5] = fSeriesCount;
    return rows;
}

class Boss1Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        m_pRandom.reset(new ForcedRandom(1));
    }

    // The state changes of the boss, frame by frame, as "state@frame".
    std::vector<std::string> Timeline(Vozurur::Boss1* boss, int nFrames)
    {
        std::vector<std::string> changes;
        std::string last = StateOf(*boss);
        for (int i = 1; i <= nFrames; ++i) {
            Frame();
            const std::string state = StateOf(*boss);
            if (state != last)
                changes.push_back(state + "@" + std::to_string(i));
            last = state;
        }
        return changes;
    }
};

// Each state entered in its order, each within one frame of the time (seconds)
// after the one before it.
void ExpectTimeline(const std::vector<std::string>& actual, const std::vector<std::pair<std::string, float>>& expected,
                    const char* name)
{
    ASSERT_GE(actual.size(), expected.size()) << name << ": " << ::testing::PrintToString(actual);
    int nLast = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const size_t at = actual[i].find('@');
        const int nFrame = std::stoi(actual[i].substr(at + 1));
        EXPECT_EQ(actual[i].substr(0, at), expected[i].first) << name << " step " << i;
        EXPECT_NEAR(nFrame - nLast, expected[i].second * 60.0f, 1.01f)
            << name << " step " << i << " (" << expected[i].first << ")";
        nLast = nFrame;
    }
}

TEST_F(Boss1Test, TheTwoAttackCyclesRunForTheTimesOfTheirRows)
{
    struct Case
    {
        const char* m_Name;
        i32 m_nChoice;
        float m_fCount;
        std::vector<std::pair<std::string, float>> m_Steps; // state, seconds from the start
    } cases[] = {
        {"single dash", 1, 2.7f,
         {{"run", 2.0f}, {"beforeattack", 0.0f}, {"attack", 0.5f}, {"stay", 1.0f}, {"run", 1.5f}}},
        {"dash series", 0, 2.7f,
         {{"run", 2.0f}, {"beforeattack1", 0.0f}, {"attack1", 0.6f}, {"stay1", 1.0f}, {"run", 1.0f}}},
        {"one period", 0, 1.0f, {{"run", 2.0f}, {"beforeattack1", 0.0f}, {"attack1", 0.6f}, {"stay1", 0.5f}}},
        {"a count of 0 runs one period", 0, 0.0f,
         {{"run", 2.0f}, {"beforeattack1", 0.0f}, {"attack1", 0.6f}, {"stay1", 0.5f}}},
    };
    for (const Case& c : cases) {
        AddFiles({{"data/boss1.dbc", BossTable(TimedRows(c.m_fCount))}});
        BuildArena();
        m_pRandom->set(c.m_nChoice);
        TestSupport::LogCapture log;
        Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        SpawnHero(-48.0f, 0.0f, true);
        ExpectTimeline(Timeline(boss, 320), c.m_Steps, c.m_Name);
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(0, 1)) << c.m_Name;
        EXPECT_EQ(log.contains("counts as one"), c.m_fCount < 1.0f) << c.m_Name;
    }
}

TEST_F(Boss1Test, AFaultyPeriodCountIsLoggedOnce)
{
    AddFiles({{"data/boss1.dbc", BossTable(TimedRows(-3.0f))}});
    BuildArena();
    m_pRandom->set(0);
    TestSupport::LogCapture log;
    Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(0.0f, 0.0f);
    SpawnHero(-48.0f, 0.0f, true);
    int nSeries = 0;
    std::string last;
    for (int i = 0; i < 900; ++i) {
        Frame();
        if (StateOf(*boss) == "attack1" && last != "attack1")
            ++nSeries;
        last = StateOf(*boss);
    }
    EXPECT_GE(nSeries, 3) << "every series ends";
    size_t nLogged = 0;
    for (const std::string& line : log.lines())
        nLogged += line.find("counts as one") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nLogged, 1u);
}

TEST_F(Boss1Test, PatrolTurnsAtALedgeAndAtAWallInTheSameFrame)
{
    struct Case
    {
        const char* m_Name;
        std::vector<Block> m_Blocks;
        float m_fStartX;
        float m_fTurnX; // where the probe first finds no way on, world units
    } cases[] = {
        // A floor ending at -320: the ground ray 0.4 physics units ahead leaves it at x = -320 + 25.6.
        {"ledge", {{-320.0f, -64.0f, 640.0f, 0.0f, 1}}, -192.0f, -294.4f},
        // A one-way floor ends the same way.
        {"one-way ledge", {{-320.0f, -8.0f, 640.0f, 0.0f, 2}}, -192.0f, -294.4f},
        // A wall whose face is at -320: the wall ray reaches 0.6 units ahead.
        {"wall", {{-640.0f, -64.0f, 640.0f, 0.0f, 1}, {-384.0f, 0.0f, -320.0f, 256.0f, 1}}, -192.0f, -281.6f},
    };
    for (const Case& c : cases) {
        std::vector<BossRow> rows = TimedRows();
        rows[0].m_fSpeed = 4.0f; // one physics unit (64 world units) a second
        AddFiles({{"data/boss1.dbc", BossTable(rows)}});
        BuildArena(c.m_Blocks);
        Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(c.m_fStartX, 0.0f);
        SpawnHero(560.0f, 0.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "run"; }), 0) << c.m_Name;
        Frame();
        EXPECT_LT(VelocityOf(*boss).x, 0.0f) << c.m_Name << ": walks left first";
        const int nTurn = FramesUntil([&] { return FacesRight(*boss); }, 300);
        ASSERT_GT(nTurn, 0) << c.m_Name;
        EXPECT_EQ(boss->getFacing(), 1u) << c.m_Name;
        EXPECT_FLOAT_EQ(VelocityOf(*boss).x, 1.0f) << c.m_Name << ": the velocity turned in the same frame";
        EXPECT_NEAR(FeetOf(*boss).x, c.m_fTurnX, 2.0f) << c.m_Name;
        EXPECT_NEAR(FeetOf(*boss).y, 0.0f, 1.0f) << c.m_Name << ": still on the floor";
        Frames(30);
        EXPECT_GT(FeetOf(*boss).x, c.m_fTurnX + 20.0f) << c.m_Name << ": walks back";
    }
}

TEST_F(Boss1Test, TheHeroIsInReachWithinTheRangeAndHalfTheFigureHigh)
{
    // The boss floats clear of the floor and does not walk (it turns at the
    // edge it finds every frame, and then to the hero); positions are exact
    // in binary and nothing touches, so the edges are the edges.
    std::vector<BossRow> rows = TimedRows();
    rows[0].m_fSpeed = 0.0f;
    AddFiles({{"data/boss1.dbc", BossTable(rows)}});
    BuildArena({{-640.0f, -64.0f, 640.0f, 0.0f, 1}});
    struct Case
    {
        const char* m_Name;
        float m_fX, m_fY; // the hero's feet, the boss's at (0, 64)
        u32 m_nHeroHP;
        bool m_bAttacks;
    } cases[] = {
        {"exactly at the range", -64.0f, 64.0f, 10, true},
        {"a hair beyond", -64.01f, 64.0f, 10, false},
        {"behind, exactly at the range", 64.0f, 64.0f, 10, true},
        {"half the figure above", -56.0f, 96.0f, 10, false},
        {"just under half above", -56.0f, 95.5f, 10, true},
        {"5 below", -56.0f, 59.0f, 10, false},
        {"4.5 below", -56.0f, 59.5f, 10, true},
        {"hero without hit points", -56.0f, 64.0f, 0, false},
    };
    for (const Case& c : cases) {
        Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(0.0f, 64.0f);
        Float(*boss);
        BodyOnlyHero* const hero = SpawnHero(-600.0f, 64.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "run"; }), 0) << c.m_Name;
        Vozurur::HeroData::getInstance()->m_nCurrentHP = c.m_nHeroHP;
        MoveTo(*boss, 0.0f, 64.0f);
        MoveTo(*hero, c.m_fX, c.m_fY);
        Frame();
        EXPECT_EQ(StateOf(*boss) == "beforeattack", c.m_bAttacks) << c.m_Name << ": " << StateOf(*boss);
        if (c.m_bAttacks) {
            EXPECT_EQ(FacesRight(*boss), c.m_fX > 0.0f) << c.m_Name << ": faces the hero";
        }
        Vozurur::HeroData::getInstance()->m_nCurrentHP = 10;
        boss->destroyOwnerLater();
        hero->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss1Test, TheSingleDashStrikesOnceWithTheFacingCollider)
{
    AddFiles({{"data/boss1.dbc", BossTable(TimedRows())}});
    BuildArena();
    struct Case
    {
        const char* m_Name;
        bool m_bBehind; // the hero moved behind the boss once the wind-up began
        size_t m_nHits;
    } cases[] = {{"in front", false, 1}, {"behind", true, 0}};
    for (const Case& c : cases) {
        Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(0.0f, 0.0f);
        // In the left collider's box, clear of the boss's body.
        BodyOnlyHero* const hero = SpawnHero(-52.0f, 0.0f, true);
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "beforeattack"; }), 0) << c.m_Name;
        if (c.m_bBehind)
            MoveTo(*hero, 52.0f, 0.0f);
        hero->m_Hits.clear();
        ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack"; }), 0) << c.m_Name;
        std::vector<int> hitFrames;
        for (int i = 1; StateOf(*boss) == "attack" && i < 120; ++i) {
            const size_t before = hero->m_Hits.size();
            Frame();
            if (hero->m_Hits.size() > before)
                hitFrames.push_back(i);
        }
        EXPECT_EQ(hero->m_Hits.size(), c.m_nHits) << c.m_Name;
        if (c.m_nHits) {
            EXPECT_EQ(hero->m_Hits[0], 7u) << c.m_Name;
            EXPECT_NEAR(hitFrames[0], 24, 1) << c.m_Name << ": 0.4 s into the dash";
        }
        boss->destroyOwnerLater();
        hero->destroyOwnerLater();
        Frame();
    }
}

TEST_F(Boss1Test, TheDashSeriesStrikesEveryFrameOfContact)
{
    AddFiles({{"data/boss1.dbc", BossTable(TimedRows(2.0f))}});
    BuildArena();
    m_pRandom->set(0);
    Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(0.0f, 0.0f);
    BodyOnlyHero* const hero = SpawnHero(-52.0f, 0.0f, true);
    ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack1"; }), 0);
    hero->m_Hits.clear();
    int nFrames = 0;
    while (StateOf(*boss) == "attack1" && nFrames < 200) {
        Frame();
        ++nFrames;
    }
    EXPECT_NEAR(nFrames, 60, 1) << "two periods of 0.5 s";
    EXPECT_GE(hero->m_Hits.size(), size_t(nFrames - 2));
    EXPECT_LE(hero->m_Hits.size(), size_t(nFrames));
}

TEST_F(Boss1Test, ADashStopsAtAWallAndTheStateRunsOn)
{
    AddFiles({{"data/boss1.dbc", BossTable(TimedRows(2.7f, 3.0f))}});
    BuildArena({{-640.0f, -64.0f, 640.0f, 0.0f, 1}, {-192.0f, 0.0f, -128.0f, 256.0f, 1}});
    Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(-32.0f, 0.0f);
    BodyOnlyHero* const hero = SpawnHero(-80.0f, 96.0f, true);
    ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "run"; }), 0);
    MoveTo(*hero, -80.0f, 20.0f); // in reach, above the body
    ASSERT_GT(FramesUntil([&] { return StateOf(*boss) == "attack"; }), 0);
    Frames(40);
    EXPECT_EQ(StateOf(*boss), "attack") << "the dash runs its second";
    EXPECT_FLOAT_EQ(VelocityOf(*boss).x, 0.0f) << "stopped at the wall";
    EXPECT_FLOAT_EQ(VelocityOf(*boss).y, 0.0f);
    EXPECT_GT(FeetOf(*boss).x, -128.0f);
    EXPECT_GT(FramesUntil([&] { return StateOf(*boss) == "stay"; }, 30), 0);
}

TEST_F(Boss1Test, UpdateMovesTheCollidersToTheirNodes)
{
    AddFiles({{"data/boss1.dbc", BossTable(TimedRows())}});
    BuildArena();
    Vozurur::Boss1* const boss = SpawnBoss<Vozurur::Boss1>(128.0f, 0.0f);
    SpawnHero(560.0f, 0.0f, true);
    Frames(3);
    const Math::Vector3 feet = FeetOf(*boss);
    ASSERT_NE(boss->getAttackL(), nullptr);
    EXPECT_NEAR(boss->getAttackL()->GetPosition().x * UNIT, 128.0f - STRIKE_OFFSET, 2.0f);
    EXPECT_NEAR(boss->getAttackR()->GetPosition().x * UNIT, 128.0f + STRIKE_OFFSET, 2.0f);
    EXPECT_NEAR(boss->getAttackR()->GetPosition().y * UNIT, feet.y + BOSS_SIZE / 2.0f, 2.0f);
}

} // namespace
