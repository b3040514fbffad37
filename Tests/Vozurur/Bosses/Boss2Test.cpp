// The second boss in the arena: the choice of its attack, the timing of its
// volleys and their arrows, the burst, the closed states in which it neither
// hurts nor is hurt, the teleport to the level's points and the eye.
#include <cmath>

#include "BossArena.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Bosses/voz_Boss2.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

const float BOSS_Y = 64.0f;           // the boss floats above the floor
const float CENTRE_Y = BOSS_Y + 32.0f; // the middle of its figure
const int FRAMES_PER_SECOND = 60;

// Row 0: arrows at 3 units a second, N0 3, T0 1; row 1: its own file at 2, N1
// 3, T1 1; row 2: the burst at 1 a side, N2 1, T2 1. Rows 1 and 2 carry
// damages of their own, which no arrow takes.
std::vector<BossRow> Rows()
{
    std::vector<BossRow> rows(3);
    for (BossRow& row : rows)
        for (float& f : row.m_fParameters)
            f = 0.0f;
    rows[0].m_fParameters[2] = 3.0f;
    rows[0].m_fParameters[3] = 3.0f;
    rows[0].m_fParameters[4] = 1.0f;
    rows[1].m_nDamage = 50;
    rows[1].m_Projectile = "object/arrow/boss-shot1.obj";
    rows[1].m_fParameters[2] = 2.0f;
    rows[1].m_fParameters[3] = 3.0f;
    rows[1].m_fParameters[4] = 1.0f;
    rows[2].m_nDamage = 60;
    rows[2].m_fParameters[2] = 1.0f;
    rows[2].m_fParameters[3] = 1.0f;
    rows[2].m_fParameters[4] = 1.0f;
    return rows;
}

BossShape Boss2Shape()
{
    BossShape shape;
    shape.m_BossClass = Vozurur::Boss2::CLASS_NAME;
    shape.m_bController = false;
    shape.m_bCollider = true;
    shape.m_bColliders = false;
    shape.m_ExtraNodes = {"#eye"};
    shape.m_ExtraSequences = {"onclose", "onshow"};
    return shape;
}

size_t CountLines(const TestSupport::LogCapture& log, const std::string& fragment)
{
    size_t n = 0;
    for (const std::string& line : log.lines())
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

class Boss2Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        m_pRandom.reset(new ForcedRandom(0));
        AddFiles({{"object/arrow/boss-shot1.obj", WalkerTest::ArrowFile()}});
        UseRows(Rows());
        BuildArena();
    }

    void UseRows(const std::vector<BossRow>& rows) { AddFiles({{"data/boss2.dbc", BossTable(rows)}}); }

    Vozurur::Boss2* StartBoss(const BossShape& shape = Boss2Shape(), float fX = 0.0f)
    {
        return SpawnBoss<Vozurur::Boss2>(fX, BOSS_Y, shape);
    }
    void Remove(Core::Actor* actor)
    {
        actor->destroyOwnerLater();
        Frame();
    }

    // Frames until the boss is in the state; the frames run, or -1.
    int Until(Vozurur::Boss2* boss, const char* state, int nLimit = 1200)
    {
        return FramesUntil([&] { return StateOf(*boss) == state; }, nLimit);
    }

    // The projectile made last, and its arrow.
    Core::GameObject* LastShot() const
    {
        return LayerObject("~-" + std::to_string(Vozurur::g_nProjectileCounter));
    }
    static Vozurur::Arrow* ArrowOf(Core::GameObject* object)
    {
        return object ? dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true))
                      : nullptr;
    }
    static Math::Vector3 EyeOf(Vozurur::Boss2* boss)
    {
        const Core::Node* const eye = ObjectOf(*boss)->findNode(Utils::String("#eye"));
        return eye ? eye->getPosition() : Math::Vector3(-100.0f, -100.0f, -100.0f);
    }
};

TEST_F(Boss2Test, TheDrawPicksTheWindUpAfterFourSecondsIdle)
{
    SpawnHero(-400.0f, BOSS_Y, true);
    const struct Case
    {
        i32 m_nDraw;
        const char* m_WindUp;
    } cases[] = {{0, "beforeattack"},   {10, "beforeattack"},   {11, "beforeattack1"},
                 {20, "beforeattack1"}, {21, "beforeattack2"},  {30, "beforeattack2"}};
    for (const Case& c : cases) {
        m_pRandom->set(c.m_nDraw);
        m_pRandom->m_Ranges.clear();
        Vozurur::Boss2* const boss = StartBoss();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(StateOf(*boss), "idle");
        const int nFrames = FramesUntil([&] { return StateOf(*boss) != "idle"; }, 400);
        EXPECT_NEAR(nFrames, 4 * FRAMES_PER_SECOND, 1) << c.m_nDraw;
        EXPECT_EQ(StateOf(*boss), c.m_WindUp) << c.m_nDraw;
        ASSERT_FALSE(m_pRandom->m_Ranges.empty());
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(0, 30));
        EXPECT_NEAR(Until(boss, c.m_nDraw <= 10 ? "attack" : c.m_nDraw <= 20 ? "attack1" : "attack2"), 30, 1)
            << "half a second of wind-up";
        Remove(boss);
    }
}

TEST_F(Boss2Test, VolleysShootAtEntryThenEveryRowZeroIntervalForTheirRowsLength)
{
    struct Case
    {
        const char* m_Name;
        i32 m_nDraw;
        float m_fInterval; // row 0 column 17
        const char* m_State;
        int m_nShots;
        int m_nIntervalFrames;
        const char* m_File;
        float m_fSpeed;
    } cases[] = {
        {"attack: N0 3, T0 1", 0, 1.0f, "attack", 3, 60, "object/arrow/boss-shot.obj", 3.0f},
        {"attack1: T0 0.7, N1 3, T1 1", 15, 0.7f, "attack1", 4, 42, "object/arrow/boss-shot1.obj", 2.0f},
    };
    for (const Case& c : cases) {
        std::vector<BossRow> rows = Rows();
        rows[0].m_fParameters[4] = c.m_fInterval;
        rows[0].m_fParameters[3] = c.m_fInterval == 1.0f ? 3.0f : 1.0f;
        UseRows(rows);
        m_pRandom->set(c.m_nDraw);
        BodyOnlyHero* const hero = SpawnHero(-400.0f, CENTRE_Y - 16.0f, true);
        Vozurur::Boss2* const boss = StartBoss();
        ASSERT_GT(Until(boss, c.m_State), 0) << c.m_Name;
        std::vector<int> shotFrames{0};
        ASSERT_NE(LastShot(), nullptr) << c.m_Name << ": a shot on entering";
        EXPECT_STREQ(LastShot()->getFileName().c_str(), c.m_File) << c.m_Name;
        const Math::Vector3 velocity = ArrowOf(LastShot())->m_vVelocity;
        EXPECT_NEAR(velocity.x, -c.m_fSpeed, 1e-4f) << c.m_Name << ": straight at a point 16 above the hero";
        EXPECT_NEAR(velocity.y, 0.0f, 1e-4f) << c.m_Name;
        EXPECT_EQ(ArrowOf(LastShot())->m_nDamage, 7u) << c.m_Name << ": row 0's damage";
        int nFrames = 0;
        while (StateOf(*boss) == c.m_State && nFrames < 400) {
            const u32 nBefore = Vozurur::g_nProjectileCounter;
            Frame();
            ++nFrames;
            if (Vozurur::g_nProjectileCounter != nBefore) {
                shotFrames.push_back(nFrames);
                ASSERT_NE(ArrowOf(LastShot()), nullptr);
                EXPECT_EQ(ArrowOf(LastShot())->m_nDamage, 7u) << c.m_Name;
            }
        }
        EXPECT_NEAR(nFrames, 150, 1) << c.m_Name << ": 2.5 s";
        EXPECT_EQ(StateOf(*boss), "stay") << c.m_Name;
        ASSERT_EQ(shotFrames.size(), size_t(c.m_nShots)) << c.m_Name << ": " << ::testing::PrintToString(shotFrames);
        for (size_t i = 1; i < shotFrames.size(); ++i) {
            // The timer starts again at 0: a shot comes on time or a frame late.
            const int nGap = shotFrames[i] - shotFrames[i - 1];
            EXPECT_GE(nGap, c.m_nIntervalFrames) << c.m_Name << " shot " << i;
            EXPECT_LE(nGap, c.m_nIntervalFrames + 1) << c.m_Name << " shot " << i;
        }
        Remove(boss);
        Remove(hero);
    }
}

TEST_F(Boss2Test, TheBurstMakesEightArrowsAtOnceWithUnscaledDiagonals)
{
    m_pRandom->set(30);
    SpawnHero(-400.0f, BOSS_Y, true);
    Vozurur::Boss2* const boss = StartBoss();
    ASSERT_GT(Until(boss, "attack2"), 0);
    const u32 nLast = Vozurur::g_nProjectileCounter;
    const Math::Vector3 expected[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},  {-1, 1, 0},
                                      {1, 1, 0}, {1, -1, 0}, {0, -1, 0}, {-1, -1, 0}};
    for (u32 i = 0; i < 8; ++i) {
        Core::GameObject* const shot = LayerObject("~-" + std::to_string(nLast - 7 + i));
        Vozurur::Arrow* const arrow = ArrowOf(shot);
        ASSERT_NE(arrow, nullptr) << i;
        EXPECT_EQ(arrow->m_vVelocity, expected[i]) << i << " in creation order";
        EXPECT_EQ(arrow->m_nDamage, 7u) << i;
        EXPECT_NEAR(shot->getPosition().x, 0.0f, 2.0f) << i << ": from the figure's centre";
        EXPECT_NEAR(shot->getPosition().y, CENTRE_Y, 2.0f) << i;
    }
    EXPECT_FLOAT_EQ(ArrowOf(LayerObject("~-" + std::to_string(nLast - 3)))->m_vVelocity.length(), std::sqrt(2.0f));
    Frames(25);
    EXPECT_EQ(StateOf(*boss), "attack2") << "(1 - 1) x 1 + 0.5 s";
    EXPECT_EQ(Vozurur::g_nProjectileCounter, nLast) << "nothing more";
    EXPECT_GT(Until(boss, "stay", 10), 0);
}

TEST_F(Boss2Test, ArrowsAimAtAPointSixteenAboveTheHero)
{
    struct Case
    {
        const char* m_Name;
        float m_fHeroX, m_fHeroY; // the hero's feet
        Math::Vector3 m_Direction; // times the speed
    } cases[] = {
        {"level with the aim point, left", -256.0f, CENTRE_Y - 16.0f, {-1.0f, 0.0f, 0.0f}},
        {"straight above", 0.0f, CENTRE_Y + 128.0f, {0.0f, 1.0f, 0.0f}},
        {"3-4-5 below right", 192.0f, CENTRE_Y - 16.0f - 256.0f, {0.6f, -0.8f, 0.0f}},
        {"the aim point at the centre: not normalised", 0.0f, CENTRE_Y - 16.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        BodyOnlyHero* const hero = SpawnHero(c.m_fHeroX, c.m_fHeroY, true);
        Vozurur::Boss2* const boss = StartBoss();
        // The hero hangs where it was put; the boss body is out of the way.
        boss->getRigidBody()->SetActive(false);
        ASSERT_GT(Until(boss, "attack"), 0) << c.m_Name;
        Vozurur::Arrow* const arrow = ArrowOf(LastShot());
        ASSERT_NE(arrow, nullptr) << c.m_Name;
        EXPECT_NEAR(arrow->m_vVelocity.x, 3.0f * c.m_Direction.x, 1e-3f) << c.m_Name;
        EXPECT_NEAR(arrow->m_vVelocity.y, 3.0f * c.m_Direction.y, 1e-3f) << c.m_Name;
        EXPECT_EQ(arrow->m_vVelocity.z, 0.0f) << c.m_Name;
        Remove(boss);
        Remove(hero);
    }
}

TEST_F(Boss2Test, ClosedItNeitherHurtsNorIsHurtAndShowsItselfAgainHarmless)
{
    std::vector<BossRow> rows = Rows();
    rows[0].m_fParameters[3] = 1.0f; // one shot
    rows[0].m_fParameters[4] = 0.2f;
    UseRows(rows);
    OpenDisplay();
    m_pRandom->set(3); // "beforeattack", then "point3"
    Vozurur::Boss2* const boss = StartBoss(Boss2Shape(), -192.0f);
    // Standing on top of the boss: touching its body.
    BodyOnlyHero* const hero = SpawnHero(-192.0f, BOSS_Y + 64.0f);
    ASSERT_GT(Until(boss, "stay"), 0);
    Frames(10);
    hero->m_Hits.clear();
    Frames(30);
    EXPECT_GE(hero->m_Hits.size(), 28u) << "contact hurts every frame in \"stay\"";
    EXPECT_EQ(hero->m_Hits.empty() ? 0u : hero->m_Hits.back(), 7u);

    ASSERT_GT(Until(boss, "move"), 0);
    EXPECT_FALSE(boss->getRigidBody()->IsActive());
    const Core::CutScene* const cutScene = ObjectOf(*boss)->getCutScene();
    EXPECT_TRUE(cutScene->isAnimationRunning(cutScene->getAnimation(Utils::String("onclose"))));
    MoveTo(*hero, -192.0f, BOSS_Y + 64.0f);
    Float(*hero);
    hero->m_Hits.clear();
    const size_t nSounds = m_Audio.m_Pool.m_Played.size();
    Hit(boss, 50);
    Frame();
    EXPECT_EQ(boss->getHP(), 200u) << "a hit in \"move\" changes nothing";
    EXPECT_FLOAT_EQ(BarValue(), 100.0f);
    EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), nSounds) << "no hit sound";

    ASSERT_GT(Until(boss, "movedone"), 0);
    EXPECT_FALSE(boss->getRigidBody()->IsActive()) << "still closed";
    EXPECT_TRUE(cutScene->isAnimationRunning(cutScene->getAnimation(Utils::String("onshow"))));
    Hit(boss, 50);
    Frame();
    EXPECT_EQ(boss->getHP(), 150u) << "a hit in \"movedone\" hurts";
    EXPECT_FLOAT_EQ(BarValue(), 75.0f);
    EXPECT_EQ(m_Audio.m_Pool.m_Played.size(), nSounds + 1);
    // The hero is in the middle of the shown boss, which does not hurt yet.
    MoveTo(*hero, -192.0f, 192.0f + 16.0f);
    while (StateOf(*boss) == "movedone")
        Frame();
    EXPECT_TRUE(hero->m_Hits.empty()) << "no contact damage while closed or showing";
    EXPECT_TRUE(boss->getRigidBody()->IsActive()) << "open again at the end of \"movedone\"";
    EXPECT_EQ(StateOf(*boss), "beforeattack");
}

TEST_F(Boss2Test, TheTeleportPutsNodeAndBodyOnTheDrawnPointRepeatsIncluded)
{
    std::vector<BossRow> rows = Rows();
    rows[0].m_fParameters[3] = 1.0f;
    rows[0].m_fParameters[4] = 0.2f;
    UseRows(rows);
    SpawnHero(-560.0f, 400.0f, true);
    const Math::Vector3 points[] = {{-384.0f, 0.0f, 0.0f}, {384.0f, 0.0f, 0.0f}, {-192.0f, 192.0f, 0.0f},
                                    {192.0f, 192.0f, 0.0f}, {0.0f, 320.0f, 0.0f}};
    for (i32 n : {1, 2, 3, 4, 5, 5}) {
        m_pRandom->set(n); // "beforeattack" and the point
        Vozurur::Boss2* const boss = StartBoss();
        ASSERT_GT(Until(boss, "movedone"), 0) << n;
        EXPECT_EQ(m_pRandom->m_Ranges.back(), std::make_pair(1, 5)) << n;
        EXPECT_EQ(ObjectOf(*boss)->getPosition(), points[n - 1]) << n;
        const Math::Vector3 body = boss->getRigidBody()->GetPosition() * UNIT;
        EXPECT_NEAR(body.x, points[n - 1].x, 1e-3f) << n;
        EXPECT_NEAR(body.y, points[n - 1].y, 1e-3f) << n;
        // A second round lands on the same point again.
        if (n == 5) {
            ASSERT_GT(Until(boss, "move"), 0);
            ASSERT_GT(Until(boss, "movedone"), 0);
            EXPECT_EQ(ObjectOf(*boss)->getPosition(), points[4]);
        }
        Remove(boss);
    }
}

TEST_F(Boss2Test, TheEyeLooksAtTheHeroAndStaysWhenTheHeroIsOnTheBoss)
{
    Vozurur::Boss2* const boss = StartBoss();
    Phys::RigidBody2D* const body = boss->getRigidBody();
    body->SetActive(false); // the hero may stand inside it
    BodyOnlyHero* const hero = SpawnHero(-400.0f, BOSS_Y, true);
    const float fDiagonal = 4.0f * std::sqrt(0.5f);
    struct Step
    {
        const char* m_Name;
        bool m_bOnBoss;   // the boss's body moved to exactly where the hero is
        float m_fX, m_fY; // else the hero's feet, the body's at (0, BOSS_Y)
        float m_fEyeX, m_fEyeY;
    } steps[] = {
        {"right, level", false, 200.0f, BOSS_Y, 6.5f, 22.0f},
        {"on the boss: the eye stays", true, 0.0f, 0.0f, 6.5f, 22.0f},
        {"left, level", false, -200.0f, BOSS_Y, -1.5f, 22.0f},
        {"on the boss again", true, 0.0f, 0.0f, -1.5f, 22.0f},
        {"right, 45 degrees up", false, 100.0f, BOSS_Y + 100.0f, 2.5f + fDiagonal, 22.0f + fDiagonal},
        {"left, 45 degrees up", false, -100.0f, BOSS_Y + 100.0f, 2.5f - fDiagonal, 22.0f + fDiagonal},
        {"straight above", false, 0.0f, BOSS_Y + 100.0f, 2.5f, 26.0f},
        {"straight below", false, 0.0f, BOSS_Y - 50.0f, 2.5f, 18.0f},
    };
    for (const Step& step : steps) {
        if (step.m_bOnBoss) {
            body->SetPosition(FeetOf(*hero) / UNIT);
        } else {
            body->SetPosition(Math::Vector3(0.0f, BOSS_Y, 0.0f) / UNIT);
            MoveTo(*hero, step.m_fX, step.m_fY);
        }
        Frame();
        const Math::Vector3 eye = EyeOf(boss);
        EXPECT_NEAR(eye.x, step.m_fEyeX, 1e-3f) << step.m_Name;
        EXPECT_NEAR(eye.y, step.m_fEyeY, 1e-3f) << step.m_Name;
        EXPECT_FALSE(std::isnan(eye.x) || std::isnan(eye.y)) << step.m_Name;
    }
}

TEST_F(Boss2Test, MissingContentIsLoggedOnceAndItsStepSkipped)
{
    std::vector<BossRow> rows = Rows();
    rows[0].m_Projectile = "object/arrow/nowhere.obj";
    rows[1].m_Projectile = "object/arrow/no-arrow.obj";
    UseRows(rows);
    WalkerTest::ArrowShape bare;
    bare.m_bArrow = false;
    AddFiles({{"object/arrow/no-arrow.obj", WalkerTest::ArrowFile(bare)}});
    BossShape shape = Boss2Shape();
    shape.m_ExtraNodes.clear();
    shape.m_ExtraSequences.clear();
    shape.m_bShowSequences = false;
    SpawnHero(-400.0f, BOSS_Y, true);
    // The point drawn last is gone from the level.
    Core::Node* const point = Layer1()->removeChild(Utils::String("point3"));
    ASSERT_NE(point, nullptr);
    point->Release();

    struct Case
    {
        const char* m_Name;
        i32 m_nDraw;
        const char* m_State;
        const char* m_Logged; // a line of each failure
    } cases[] = {
        {"an arrow file that is not there", 3, "attack", "cannot be made from [object/arrow/nowhere.obj]"},
        {"an arrow file without an arrow", 15, "attack1", "[object/arrow/no-arrow.obj] has no"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        m_pRandom->set(c.m_nDraw);
        Vozurur::Boss2* const boss = StartBoss(shape);
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        ASSERT_GT(Until(boss, c.m_State), 0) << c.m_Name;
        ASSERT_GT(Until(boss, "stay"), 0) << c.m_Name;
        EXPECT_EQ(CountLines(log, c.m_Logged), 1u) << c.m_Name << ::testing::PrintToString(log.lines());
        EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore + 1) << c.m_Name << ": not tried again";
        EXPECT_EQ(LastShot(), nullptr) << c.m_Name << ": nothing left on the level";
        EXPECT_EQ(CountLines(log, "#eye"), 1u) << c.m_Name;
        ASSERT_GT(Until(boss, "movedone"), 0) << c.m_Name;
        if (c.m_nDraw == 3) {
            EXPECT_EQ(CountLines(log, "point3"), 1u) << c.m_Name;
            EXPECT_EQ(ObjectOf(*boss)->getPosition(), Math::Vector3(0.0f, BOSS_Y, 0.0f)) << "shows where it was";
        }
        EXPECT_EQ(CountLines(log, "onclose"), 1u) << c.m_Name << ": the missing sequences, once";
        Frames(70);
        EXPECT_NE(StateOf(*boss), "") << c.m_Name;
        Remove(boss);
    }
}

} // namespace
