// The third boss in the arena: walking to its posts without turning, pacing
// in the band beside a post, lunging only towards the guarded side, the dash
// series and their period counts, the shot after 10 s of pacing and the walk
// to the other post.
#include <algorithm>

#include "BossArena.h"
#include "Engine/GameObject/core_GameObject.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ObjFileWriter.h"
#include "Vozurur/Bosses/voz_Boss3.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace {

using namespace BossArena;

const float POINT1_X = -384.0f, POINT2_X = 384.0f; // the arena's posts
const float FAR_X = 600.0f, FAR_Y = 400.0f;         // a hero out of reach

// Row 0: walking at 1 unit a second, reach 4 (64 scene units), wind-up 0.5,
// lunges at 0 (standing) of 0.5 s periods, 2 periods; row 1: the shot at 2
// units a second, 0.4 s into a 1 s "attack2"; row 2: wind-up 0.3, charges at
// 0 of 0.5 s periods, 1 period.
std::vector<BossRow> Rows(float fLungePeriods = 2.0f, float fChargePeriods = 1.0f)
{
    std::vector<BossRow> rows(3);
    for (BossRow& row : rows)
        for (float& f : row.m_fParameters)
            f = 0.0f;
    rows[0].m_fSpeed = 4.0f;
    rows[0].m_fParameters[0] = 4.0f;
    rows[0].m_fParameters[1] = 0.5f;
    rows[0].m_fParameters[3] = 0.5f;
    rows[0].m_fParameters[5] = fLungePeriods;
    rows[1].m_fParameters[2] = 2.0f;
    rows[1].m_fParameters[4] = 1.0f;
    rows[1].m_fParameters[5] = 0.4f;
    rows[2].m_fParameters[1] = 0.3f;
    rows[2].m_fParameters[3] = 0.5f;
    rows[2].m_fParameters[5] = fChargePeriods;
    return rows;
}

BossShape Boss3Shape()
{
    BossShape shape;
    shape.m_BossClass = Vozurur::Boss3::CLASS_NAME;
    return shape;
}

class Boss3Test : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        UseRows(Rows());
        BuildArena();
    }

    void UseRows(const std::vector<BossRow>& rows) { AddFiles({{"data/boss3.dbc", BossTable(rows)}}); }

    Vozurur::Boss3* StartBoss(float fX) { return SpawnBoss<Vozurur::Boss3>(fX, 0.0f, Boss3Shape()); }
    void Remove(Core::Actor* actor)
    {
        actor->destroyOwnerLater();
        Frame();
    }
    int Until(Vozurur::Boss3* boss, const char* state, int nLimit = 1500)
    {
        return FramesUntil([&] { return StateOf(*boss) == state; }, nLimit);
    }
    Core::GameObject* LastShot() const
    {
        return LayerObject("~-" + std::to_string(Vozurur::g_nProjectileCounter));
    }
    static bool TurnedRight(const Core::GameObject* object)
    {
        const Core::Node* const turn = object ? object->findNode(Utils::String("all")) : nullptr;
        return turn && std::fabs(turn->getOrientation().y) > 0.999f;
    }
};

TEST_F(Boss3Test, ItWalksToThePostWithoutTurningAndPacesBesideIt)
{
    struct Case
    {
        const char* m_Name;
        float m_fStartX;
        bool m_bAtOnce; // pacing from the first frame of "gopoint1"
    } cases[] = {
        {"from the right, facing left", -200.0f, false},
        {"from the left: at the post at once", -500.0f, true},
    };
    for (const Case& c : cases) {
        BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
        Vozurur::Boss3* const boss = StartBoss(c.m_fStartX);
        EXPECT_EQ(StateOf(*boss), "stop") << c.m_Name;
        EXPECT_NEAR(Until(boss, "gopoint1"), 120, 1) << c.m_Name;
        EXPECT_EQ(boss->getSide(), 0u) << c.m_Name;
        const int nWalk = Until(boss, "runpoint1");
        if (c.m_bAtOnce) {
            EXPECT_EQ(nWalk, 1) << c.m_Name;
        } else {
            EXPECT_GT(nWalk, 150) << c.m_Name << ": walked 184 units at 64 a second";
            EXPECT_LT(FeetOf(*boss).x, POINT1_X) << c.m_Name << ": just past the post";
            EXPECT_GT(FeetOf(*boss).x, POINT1_X - 2.0f) << c.m_Name;
        }
        // From the left it first walks into the band.
        ASSERT_GE(FramesUntil([&] { return FeetOf(*boss).x >= POINT1_X - 64.0f; }, 300), 0) << c.m_Name;
        // Shuttling in the band left of the post, the figure never turned.
        float fLow = 1e9f, fHigh = -1e9f;
        bool bTurnedRight = false, bFlipped = false;
        for (int i = 0; i < 360; ++i) {
            Frame();
            fLow = std::min(fLow, FeetOf(*boss).x);
            fHigh = std::max(fHigh, FeetOf(*boss).x);
            bTurnedRight = bTurnedRight || FacesRight(*boss);
            bFlipped = bFlipped || boss->getFacing() == 1u;
        }
        EXPECT_EQ(StateOf(*boss), "runpoint1") << c.m_Name;
        EXPECT_TRUE(bFlipped) << c.m_Name;
        EXPECT_FALSE(bTurnedRight) << c.m_Name << ": pacing does not turn the figure";
        EXPECT_GE(fLow, POINT1_X - 64.0f - 3.0f) << c.m_Name;
        EXPECT_LE(fHigh, POINT1_X + 3.0f) << c.m_Name;
        EXPECT_LT(fLow, POINT1_X - 56.0f) << c.m_Name << ": the whole band";
        EXPECT_GT(fHigh, POINT1_X - 8.0f) << c.m_Name;
        Remove(boss);
        Remove(hero);
    }
}

TEST_F(Boss3Test, OnlyAHeroOnTheGuardedSideIsLungedAtEvenWhileShuttlingAway)
{
    BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(-420.0f);
    ASSERT_GT(Until(boss, "runpoint1"), 0);
    // Moving right, away from the guarded (left) side.
    ASSERT_GT(FramesUntil([&] { return boss->getFacing() == 1u && VelocityOf(*boss).x > 0.0f; }, 300), 0);
    MoveTo(*hero, FeetOf(*boss).x + 56.0f, 0.0f);
    for (int i = 0; i < 60; ++i) {
        MoveTo(*hero, FeetOf(*boss).x + 56.0f, 0.0f);
        Frame();
        ASSERT_EQ(StateOf(*boss), "runpoint1") << "the unguarded side is ignored, frame " << i;
    }
    ASSERT_GT(FramesUntil([&] { return boss->getFacing() == 1u && VelocityOf(*boss).x > 0.0f; }, 300), 0);
    MoveTo(*hero, FeetOf(*boss).x - 56.0f, 0.0f);
    Frame();
    EXPECT_EQ(StateOf(*boss), "beforeattack1");
    EXPECT_FLOAT_EQ(VelocityOf(*boss).x, 0.0f);
}

TEST_F(Boss3Test, TheLungeRunsItsPeriodsAndPacingGoesOnWithItsTime)
{
    struct Case
    {
        float m_fPeriods;
        int m_nPeriods;
        bool m_bLogged;
    } cases[] = {{3.0f, 3, false}, {2.9f, 2, false}, {1.0f, 1, false}, {0.0f, 1, true}, {-2.0f, 1, true}};
    for (const Case& c : cases) {
        UseRows(Rows(c.m_fPeriods));
        TestSupport::LogCapture log;
        BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
        Vozurur::Boss3* const boss = StartBoss(-420.0f);
        ASSERT_GT(Until(boss, "runpoint1"), 0) << c.m_fPeriods;
        Frames(30);
        MoveTo(*hero, FeetOf(*boss).x - 56.0f, 0.0f);
        ASSERT_GT(Until(boss, "beforeattack1", 2), 0) << c.m_fPeriods;
        const float fPaced = boss->getPaceTime();
        MoveTo(*hero, FAR_X, FAR_Y); // no second lunge
        EXPECT_NEAR(Until(boss, "attack1"), 30, 1) << c.m_fPeriods;
        const int nFrames = Until(boss, "runpoint1");
        EXPECT_NEAR(nFrames, c.m_nPeriods * 30, 1) << c.m_fPeriods;
        EXPECT_FLOAT_EQ(boss->getPaceTime(), fPaced) << c.m_fPeriods << ": pace time kept";
        EXPECT_EQ(log.contains("counts as one"), c.m_bLogged) << c.m_fPeriods;
        Remove(boss);
        Remove(hero);
    }
}

TEST_F(Boss3Test, TheLungeStrikesEveryFrameThroughTheGuardedSidesCollider)
{
    BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(-420.0f);
    ASSERT_GT(Until(boss, "runpoint1"), 0);
    Frames(20);
    // In the left collider's box, clear of the body.
    MoveTo(*hero, FeetOf(*boss).x - 52.0f, 0.0f);
    ASSERT_GT(Until(boss, "attack1", 40), 0);
    hero->m_Hits.clear();
    int nFrames = 0;
    while (StateOf(*boss) == "attack1" && nFrames < 200) {
        Frame();
        ++nFrames;
    }
    EXPECT_NEAR(nFrames, 60, 1);
    EXPECT_GE(hero->m_Hits.size(), size_t(nFrames - 2));
    EXPECT_EQ(hero->m_Hits.empty() ? 0u : hero->m_Hits[0], 7u);
}

TEST_F(Boss3Test, AfterTenSecondsOfPacingItShootsAlongTheGuardedSideThenGoesToTheOtherPost)
{
    BodyOnlyHero* const hero = SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(-420.0f);
    for (u32 nSide : {0u, 1u}) {
        const char* const pacing = nSide ? "runpoint2" : "runpoint1";
        ASSERT_GT(Until(boss, pacing), 0) << nSide;
        EXPECT_EQ(boss->getSide(), nSide);
        // The frame before the tenth second, the hero steps into reach on the guarded side.
        ASSERT_GT(FramesUntil([&] { return boss->getPaceTime() + FRAME >= Vozurur::Boss3::PACE_LIMIT; }), 0);
        const float fSide = nSide ? 1.0f : -1.0f;
        MoveTo(*hero, FeetOf(*boss).x + fSide * 56.0f, 0.0f);
        Frame();
        EXPECT_EQ(StateOf(*boss), "attack2") << nSide << ": the shot comes first";
        MoveTo(*hero, FAR_X * -fSide, FAR_Y);
        const u32 nBefore = Vozurur::g_nProjectileCounter;
        const int nShot = FramesUntil([&] { return Vozurur::g_nProjectileCounter != nBefore; }, 120);
        EXPECT_NEAR(nShot, 24, 1) << nSide << ": 0.4 s in";
        // It keeps the pacing velocity it had: where it was at the shot.
        const Math::Vector3 from = ObjectOf(*boss)->getPosition();
        Core::GameObject* const shot = LastShot();
        ASSERT_NE(shot, nullptr) << nSide;
        EXPECT_NEAR(shot->getPosition().x, from.x + fSide * 10.0f, 2.5f) << nSide;
        EXPECT_NEAR(shot->getPosition().y, from.y + 24.0f, 1.0f) << nSide;
        const Vozurur::Arrow* const arrow =
            dynamic_cast<Vozurur::Arrow*>(shot->findComponent(Utils::String("Vozurur.Arrow"), true));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->m_vVelocity, Math::Vector3(fSide * 2.0f, 0.0f, 0.0f)) << nSide;
        EXPECT_EQ(arrow->m_nDamage, 7u);
        EXPECT_EQ(TurnedRight(shot), nSide == 1u) << nSide << ": drawn flying its way";
        EXPECT_NEAR(Until(boss, "stay"), 36, 1) << nSide;
        EXPECT_NEAR(Until(boss, "beforeattack3"), 180, 1) << nSide;
        EXPECT_NEAR(Until(boss, "attack3"), 18, 1) << nSide;
        EXPECT_NEAR(Until(boss, nSide ? "gopoint1" : "gopoint2"), 30, 1) << nSide;
        EXPECT_EQ(FacesRight(*boss), nSide == 0u) << nSide << ": turned to the other post";
        EXPECT_EQ(boss->getPaceTime(), 0.0f);
    }
    ASSERT_GT(Until(boss, "runpoint1"), 0);
    // "runpoint2" paced right of "point2" on the way.
}

TEST_F(Boss3Test, TheSecondPostIsPacedOnItsPositiveSide)
{
    BodyOnlyHero* const hero = SpawnHero(-FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(-420.0f);
    ASSERT_GT(Until(boss, "gopoint2"), 0);
    ASSERT_GT(Until(boss, "runpoint2"), 0);
    EXPECT_GT(FeetOf(*boss).x, POINT2_X - 1.0f);
    float fLow = 1e9f, fHigh = -1e9f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        fLow = std::min(fLow, FeetOf(*boss).x);
        fHigh = std::max(fHigh, FeetOf(*boss).x);
    }
    EXPECT_EQ(StateOf(*boss), "runpoint2");
    EXPECT_GE(fLow, POINT2_X - 3.0f);
    EXPECT_LE(fHigh, POINT2_X + 64.0f + 3.0f);
    EXPECT_TRUE(FacesRight(*boss)) << "the figure keeps the turn of the charge";
    Remove(hero);
}

TEST_F(Boss3Test, AShotTimedAtTheLastFrameStillComes)
{
    std::vector<BossRow> rows = Rows();
    rows[1].m_fParameters[4] = 0.5f;
    rows[1].m_fParameters[5] = 0.5f;
    UseRows(rows);
    SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(-420.0f);
    ASSERT_GT(Until(boss, "attack2"), 0);
    const u32 nBefore = Vozurur::g_nProjectileCounter;
    int nFrames = 0;
    while (StateOf(*boss) == "attack2" && nFrames < 100) {
        EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore) << "not before its time";
        Frame();
        ++nFrames;
    }
    EXPECT_NEAR(nFrames, 30, 1);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, nBefore + 1) << "in the state's last frame";
    EXPECT_EQ(StateOf(*boss), "stay");
}

TEST_F(Boss3Test, MissingPostsAndAShotWithoutItsTurnAreLoggedOnce)
{
    // A shot without "all": turned by nobody, logged once.
    std::vector<BossRow> rows = Rows();
    rows[1].m_Projectile = "object/arrow/plain.obj";
    UseRows(rows);
    using TestSupport::ObjFileWriter;
    const uint32_t VT_DIM_FLOAT = 24;
    std::vector<ObjFileWriter::Object> parts{{0, "Core.GameObject", {}}, {1, "Core.ColliderBox2D", {}},
                                             {2, "Vozurur.Arrow", {}}};
    parts[0].m_Values.String("Name", "plain");
    parts[1].m_Values.Floats("Size", VT_DIM_FLOAT, {16.0f, 4.0f}).Bool("IsTrigger", true).U32("Usage", 2);
    const uint8_t COMPONENT = uint8_t(ObjFileWriter::BIND_COMPONENT);
    AddFiles({{"object/arrow/plain.obj",
               ObjFileWriter().Cont(parts).Binds({{1, 0, COMPONENT}, {2, 0, COMPONENT}}).File()}});
    for (const char* post : {"point1", "point2"}) {
        Core::Node* const node = Layer1()->removeChild(Utils::String(post));
        ASSERT_NE(node, nullptr);
        node->Release();
    }
    TestSupport::LogCapture log;
    SpawnHero(FAR_X, FAR_Y, true);
    Vozurur::Boss3* const boss = StartBoss(300.0f);
    ASSERT_GT(Until(boss, "runpoint1"), 0) << "a missing post counts as reached";
    ASSERT_GT(Until(boss, "attack2"), 0);
    ASSERT_GT(Until(boss, "gopoint2"), 0);
    ASSERT_GT(Until(boss, "attack2"), 0);
    ASSERT_GT(Until(boss, "stay"), 0);
    EXPECT_EQ(boss->getSide(), 1u);
    size_t nPoint1 = 0, nPoint2 = 0, nTurn = 0;
    for (const std::string& line : log.lines()) {
        nPoint1 += line.find("\"point1\"") != std::string::npos;
        nPoint2 += line.find("\"point2\"") != std::string::npos;
        nTurn += line.find("plain.obj") != std::string::npos;
    }
    EXPECT_EQ(nPoint1, 1u);
    EXPECT_EQ(nPoint2, 1u);
    EXPECT_EQ(nTurn, 1u);
}

} // namespace
