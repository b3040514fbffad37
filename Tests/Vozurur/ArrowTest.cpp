// Arrows on the test stage: straight flight at the shooter's velocity, one
// hurt message to the hero, walls by surface type, everything else passed
// through, their sounds, and content without a body, an arrow or sounds.
#include <gtest/gtest.h>

#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Stage/voz_Projectile.h"
#include "ShooterWorld.h"

namespace WalkerTest {

namespace {

const float FLIGHT_Y = 200.0f; // world units: clear of the floor

class ArrowTest : public ShooterWorld
{
protected:
    // An arrow of the file at (x, FLIGHT_Y) flying at v physics units a second along x.
    Vozurur::Arrow* Shoot(float fX, float fSpeed, u32 nDamage = 1, const ArrowShape& shape = ArrowShape())
    {
        return Vozurur::ShootArrow(Utils::String(ArrowFileName(shape).c_str()), Math::Vector3(fX, FLIGHT_Y, 0.0f),
                                   nDamage, Math::Vector3(fSpeed, 0.0f, 0.0f));
    }
    // Frames until the arrow's object is gone (at most the limit); the count run.
    int FramesUntilGone(const std::string& name, int nLimit)
    {
        for (int frame = 1; frame <= nLimit; ++frame) {
            Frame();
            if (!HasProjectile(name))
                return frame;
        }
        return -1;
    }
    bool HasProjectile(const std::string& name) const
    {
        for (const std::string& each : ProjectileNames())
            if (each == name)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ArrowTest, FliesStraightAtItsVelocityAndItsNodeFollowsInWorldUnits)
{
    BuildFloor();
    Vozurur::g_nProjectileCounter = 6;
    Vozurur::Arrow* const arrow = Shoot(0.0f, 3.0f, 4);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(ProjectileNames(), std::vector<std::string>{"~-7"}) << "named after the raised counter";
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 7u);
    ASSERT_NE(arrow->m_pBody, nullptr) << "started at once: its body is found before the first frame";
    EXPECT_TRUE(arrow->isActive());
    EXPECT_EQ(arrow->m_nDamage, 4u);

    Core::GameObject* const object = Projectiles().front();
    const float fStartX = arrow->m_pBody->GetPosition().x;
    const float fStartY = arrow->m_pBody->GetPosition().y;
    EXPECT_NEAR(fStartY * UNIT, FLIGHT_Y, 1e-3f);
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        ASSERT_NEAR(arrow->m_pBody->GetPosition().x - fStartX, 0.05f * frame, 1e-4f * frame) << "frame " << frame;
        ASSERT_NEAR(object->getPosition().x, 3.2f * frame, 1e-2f * frame) << "frame " << frame;
        ASSERT_NEAR(arrow->m_pBody->GetPosition().y, fStartY, 1e-5f) << "no gravity, no drift";
    }
    EXPECT_NEAR(object->getPosition().y, FLIGHT_Y, 1e-3f);
    EXPECT_TRUE(HasProjectile("~-7")) << "an arrow touching nothing flies on";
}

TEST_F(ArrowTest, ItsFigureFacesTheWayItFliesAndStaysUpright)
{
    // The figure is drawn flying left: its head is at -x, its top at +y.
    const Math::Vector3 HEAD(-1.0f, 0.0f, 0.0f), TOP(0.0f, 1.0f, 0.0f);
    const float v = 3.0f;
    // A burst's eight directions, and slopes an aimed shot takes.
    const Math::Vector3 velocities[] = {{v, 0.0f, 0.0f},  {-v, 0.0f, 0.0f}, {0.0f, v, 0.0f},   {-v, v, 0.0f},
                                        {v, v, 0.0f},     {v, -v, 0.0f},    {0.0f, -v, 0.0f},  {-v, -v, 0.0f},
                                        {v, 0.5f, 0.0f},  {-v, -0.5f, 0.0f}};
    BuildFloor();
    for (const Math::Vector3& velocity : velocities) {
        SCOPED_TRACE("velocity " + std::to_string(velocity.x) + ", " + std::to_string(velocity.y));
        Vozurur::Arrow* const arrow = Vozurur::ShootArrow(Utils::String(ArrowFileName().c_str()),
                                                          Math::Vector3(224.0f, FLIGHT_Y, 0.0f), 1, velocity);
        ASSERT_NE(arrow, nullptr);
        Frame();
        const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(arrow->getOwner());
        ASSERT_NE(object, nullptr);
        const Core::Node* const figure = object->findNode(Utils::String("all"));
        ASSERT_NE(figure, nullptr);
        const Math::Quaternion& turn = figure->getOrientation();
        const Math::Vector3 head = turn * HEAD;
        const Math::Vector3 way = velocity / velocity.length();
        EXPECT_NEAR(head.x, way.x, 1e-5f);
        EXPECT_NEAR(head.y, way.y, 1e-5f);
        EXPECT_NEAR(head.z, 0.0f, 1e-5f) << "in the picture's plane";
        EXPECT_GE((turn * TOP).y, -1e-5f) << "never upside down";
    }
    // Level shots are turned exactly as the shooters turn them: left as drawn, right mirrored.
    for (const float fSpeed : {v, -v}) {
        Vozurur::Arrow* const arrow = Vozurur::ShootArrow(Utils::String(ArrowFileName().c_str()),
                                                          Math::Vector3(224.0f, FLIGHT_Y, 0.0f), 1,
                                                          Math::Vector3(fSpeed, 0.0f, 0.0f));
        ASSERT_NE(arrow, nullptr);
        Frame();
        const Core::Node* const figure =
            dynamic_cast<Core::GameObject*>(arrow->getOwner())->findNode(Utils::String("all"));
        EXPECT_EQ(figure->getOrientation(), fSpeed > 0.0f ? Math::Quaternion(Math::PI, Math::Vector3::UNIT_Y)
                                                          : Math::Quaternion::IDENTITY);
    }
}

TEST_F(ArrowTest, AVelocityGivenAfterTheStartOrChangedInFlightTurnsTheFigure)
{
    BuildFloor();
    // Made at rest, as a burst makes its arrows before any flies.
    Vozurur::Arrow* const arrow =
        Vozurur::ShootArrow(Utils::String(ArrowFileName().c_str()), Math::Vector3(224.0f, FLIGHT_Y, 0.0f), 1,
                            Math::Vector3::ZERO);
    ASSERT_NE(arrow, nullptr);
    const Core::Node* const figure =
        dynamic_cast<Core::GameObject*>(arrow->getOwner())->findNode(Utils::String("all"));
    ASSERT_NE(figure, nullptr);
    Frame();
    EXPECT_EQ(figure->getOrientation(), Math::Quaternion::IDENTITY) << "at rest it stays as drawn";
    for (const Math::Vector3& velocity : {Math::Vector3(0.0f, -2.0f, 0.0f), Math::Vector3(2.0f, 2.0f, 0.0f)}) {
        arrow->m_vVelocity = velocity;
        Frame();
        const Math::Vector3 head = figure->getOrientation() * Math::Vector3(-1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(head.x, velocity.x / velocity.length(), 1e-5f);
        EXPECT_NEAR(head.y, velocity.y / velocity.length(), 1e-5f);
    }
}

TEST_F(ArrowTest, AParkedArrowShotAgainTheSameWayIsTurnedAgain)
{
    BuildFloor({{128.0f, FLIGHT_Y - 32.0f, 160.0f, FLIGHT_Y + 32.0f, Vozurur::SURFACE_GROUND}});
    const Math::Vector3 right(3.0f, 0.0f, 0.0f);
    Vozurur::Arrow* const first =
        Vozurur::ShootArrow(Utils::String(ArrowFileName().c_str()), Math::Vector3(0.0f, FLIGHT_Y, 0.0f), 1, right);
    ASSERT_NE(first, nullptr);
    Core::GameObject* const object = dynamic_cast<Core::GameObject*>(first->getOwner());
    ASSERT_GT(FramesUntilGone("~-1", 90), 0) << "parked at the wall";
    Vozurur::Arrow* const again =
        Vozurur::ShootArrow(Utils::String(ArrowFileName().c_str()), Math::Vector3(0.0f, FLIGHT_Y, 0.0f), 1, right);
    ASSERT_EQ(again, first) << "the parked arrow taken back";
    Frame();
    EXPECT_EQ(object->findNode(Utils::String("all"))->getOrientation(),
              Math::Quaternion(Math::PI, Math::Vector3::UNIT_Y));
}

TEST_F(ArrowTest, TouchingTheHeroSendsOneMessagePlaysTheHitSoundAndIsGoneAtTheFramesEnd)
{
    BuildFloor();
    BodyOnlyHero* const hero = SpawnHero(96.0f, FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
    Vozurur::g_nProjectileCounter = 0;
    ASSERT_NE(Shoot(0.0f, 3.0f, 5), nullptr);
    const int frames = FramesUntilGone("~-1", 120);
    ASSERT_GT(frames, 0) << "the arrow reached the hero and went";
    EXPECT_EQ(hero->m_Hits, std::vector<u32>{5u}) << "one message of the arrow's damage";
    ASSERT_EQ(Played(), std::vector<std::string>{HIT_SOUND});
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastPitch, HIT_PITCH);
    EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastVolume, 1.0f);
    Frames(10);
    EXPECT_EQ(hero->m_Hits.size(), 1u) << "gone, it hurts no more";
}

TEST_F(ArrowTest, WallsStopItAndEveryOtherSurfaceLetsItThrough)
{
    struct Case
    {
        u32 m_nSurface;
        bool m_bWall;
    };
    const Case cases[] = {
        {Vozurur::SURFACE_GROUND, true},   {Vozurur::SURFACE_ONE_WAY, true}, {Vozurur::SURFACE_NONE, false},
        {3, false} /* shop door */,        {7, false} /* spikes */,          {Vozurur::SURFACE_HIDDEN_ROOM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("surface " + std::to_string(c.m_nSurface));
        m_Audio.m_Pool.m_Played.clear();
        BuildFloor({{128.0f, FLIGHT_Y - 32.0f, 160.0f, FLIGHT_Y + 32.0f, c.m_nSurface}});
        Vozurur::g_nProjectileCounter = 0;
        Vozurur::Arrow* const arrow = Shoot(0.0f, 3.0f);
        ASSERT_NE(arrow, nullptr);
        const int frames = FramesUntilGone("~-1", 90); // 1.5 s: 288 world units
        if (c.m_bWall) {
            EXPECT_GT(frames, 0) << "stopped by the wall";
            EXPECT_EQ(Played(), std::vector<std::string>{WALL_SOUND});
            EXPECT_FLOAT_EQ(m_Audio.m_Pool.m_fLastPitch, WALL_PITCH);
        } else {
            EXPECT_EQ(frames, -1) << "flew through";
            ASSERT_TRUE(HasProjectile("~-1"));
            EXPECT_GT(Projectiles().front()->getPosition().x, 200.0f);
            EXPECT_TRUE(Played().empty());
        }
    }
}

TEST_F(ArrowTest, MonstersAndPickUpsChangeNothing)
{
    BuildFloor();
    Vozurur::RunMonster* const walker = Spawn<Vozurur::RunMonster>(64.0f, FLIGHT_Y - 32.0f, &m_Record);
    if (Phys::Character2D* const character = CharacterOf(*walker))
        character->SetGravityScale(0.0f);
    BodyOnlyHero* const hero = SpawnHero(400.0f, 0.0f); // standing far off: not in the way
    Vozurur::g_nProjectileCounter = 0;
    ASSERT_NE(Shoot(-64.0f, 3.0f, 2), nullptr);
    Frames(90);
    EXPECT_TRUE(HasProjectile("~-1")) << "through the monster";
    EXPECT_GT(Projectiles().front()->getPosition().x, 150.0f);
    EXPECT_EQ(walker->getHitPoints(), m_Record.m_nHP) << "arrows hurt nothing but the hero";
    EXPECT_TRUE(hero->m_Hits.empty());
    EXPECT_TRUE(Played().empty());
}

TEST_F(ArrowTest, AnArrowWithoutABodyStaysWhereItIsAndHurtsNobody)
{
    BuildFloor();
    BodyOnlyHero* const hero = SpawnHero(8.0f, FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
    TestSupport::LogCapture log;
    ArrowShape shape;
    shape.m_bCollider = false;
    Vozurur::Arrow* const arrow = Shoot(0.0f, 3.0f, 1, shape);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->m_pBody, nullptr);
    EXPECT_FALSE(arrow->isActive());
    EXPECT_TRUE(log.contains("has no collider body"));
    Frames(30);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_NEAR(Projectiles().front()->getPosition().x, 0.0f, 1e-4f);
    EXPECT_TRUE(hero->m_Hits.empty());
}

TEST_F(ArrowTest, AnArrowWithoutItsSoundsIsSilentButStillHits)
{
    struct Case
    {
        const char* m_Name;
        ArrowShape m_Shape;
    };
    ArrowShape noHit, noValues;
    noHit.m_bHitSound = false;
    noValues.m_bSoundValues = false;
    for (const Case& c : {Case{"no \"hit\" sequence", noHit}, Case{"no sound command", noValues}}) {
        SCOPED_TRACE(c.m_Name);
        m_Audio.m_Pool.m_Played.clear();
        BuildFloor();
        BodyOnlyHero* const hero = SpawnHero(96.0f, FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
        TestSupport::LogCapture log;
        Vozurur::g_nProjectileCounter = 0;
        ASSERT_NE(Shoot(0.0f, 3.0f, 3, c.m_Shape), nullptr);
        EXPECT_GT(FramesUntilGone("~-1", 120), 0);
        EXPECT_EQ(hero->m_Hits, std::vector<u32>{3u});
        EXPECT_TRUE(Played().empty());
        EXPECT_TRUE(log.contains("names no \"hit\" sound"));
    }
}

TEST_F(ArrowTest, AnArrowFileWithoutAnArrowIsNoShot)
{
    BuildFloor();
    TestSupport::LogCapture log;
    ArrowShape shape;
    shape.m_bArrow = false;
    Vozurur::g_nProjectileCounter = 2;
    EXPECT_EQ(Shoot(0.0f, 3.0f, 1, shape), nullptr);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 3u) << "the counter still counts it";
    EXPECT_TRUE(log.contains("has no \"Vozurur.Arrow\"; the shot is skipped"));
    EndFrame();
    EXPECT_TRUE(Projectiles().empty()) << "the object went at the end of the frame";
}

TEST_F(ArrowTest, WithoutAStageNothingIsMadeButTheCounterCounts)
{
    TestSupport::LogCapture log;
    Vozurur::g_nProjectileCounter = 0;
    EXPECT_EQ(Vozurur::SpawnProjectile(Utils::String(ArrowFileName().c_str()), Math::Vector3::ZERO), nullptr);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 1u);
    EXPECT_TRUE(log.contains("no stage with an object layer"));

    BuildFloor();
    EXPECT_EQ(Vozurur::SpawnProjectile(Utils::String("object/arrow/missing.obj"), Math::Vector3::ZERO), nullptr);
    EXPECT_EQ(Vozurur::g_nProjectileCounter, 2u);
    EXPECT_TRUE(Projectiles().empty());
}

} // namespace WalkerTest
