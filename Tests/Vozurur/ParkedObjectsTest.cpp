// Parked objects on the test stage, as arrows use them: an arrow that ends is parked out of
// play, the next shot of its file takes it back and it flies, hits and ends
// as a new one does; other files are not served by it, and a new stage
// releases what the last one parked.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Stage/voz_Projectile.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"
#include "ShooterWorld.h"

namespace WalkerTest {

namespace {

const float POOL_FLIGHT_Y = 200.0f; // world units: clear of the floor
const float POOL_SPEED = 3.0f;      // physics units a second

class ParkedObjectsTest : public ShooterWorld
{
protected:
    Vozurur::Arrow* Shoot(float fX, u32 nDamage, const ArrowShape& shape = ArrowShape())
    {
        return Vozurur::ShootArrow(Utils::String(ArrowFileName(shape).c_str()), Math::Vector3(fX, POOL_FLIGHT_Y, 0.0f),
                                   nDamage, Math::Vector3(POOL_SPEED, 0.0f, 0.0f));
    }
    static Core::GameObject* ObjectOf(const Vozurur::Arrow* arrow)
    {
        return arrow ? dynamic_cast<Core::GameObject*>(arrow->getOwner()) : nullptr;
    }
    Core::TiledMapLayer& Layer() const { return *m_pMap->getLayer(1); }
    size_t Parked() const { return Vozurur::ParkedObjects::ParkedCount(Layer()); }
    // Frames until the object leaves the layer's projectiles (at most the limit); -1 when it stays.
    int FramesUntilGone(const Core::GameObject* object, int nLimit)
    {
        for (int frame = 1; frame <= nLimit; ++frame) {
            Frame();
            const std::vector<Core::GameObject*> flying = Projectiles();
            if (std::find(flying.begin(), flying.end(), object) == flying.end())
                return frame;
        }
        return -1;
    }
};

// What one flight showed, to hold the reused arrow's against the new one's.
struct Flight
{
    int m_nFrames = -1;
    std::vector<u32> m_Hits;
    std::vector<std::string> m_Played;
};

} // namespace

TEST_F(ParkedObjectsTest, AnArrowThatEndedIsParkedAndTheNextShotFliesItAgainLikeANewOne)
{
    struct Case
    {
        const char* m_Name;
        bool m_bWall; // ended by a wall, else by the hero
    };
    for (const Case& c : {Case{"the hero", false}, Case{"a wall", true}}) {
        SCOPED_TRACE(c.m_Name);
        m_Audio.m_Pool.m_Played.clear();
        if (c.m_bWall)
            BuildFloor({{128.0f, POOL_FLIGHT_Y - 32.0f, 160.0f, POOL_FLIGHT_Y + 32.0f, Vozurur::SURFACE_GROUND}});
        else
            BuildFloor();
        BodyOnlyHero* const hero = c.m_bWall ? nullptr : SpawnHero(96.0f, POOL_FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
        Vozurur::g_nProjectileCounter = 0;
        ASSERT_EQ(Parked(), 0u);

        Flight flights[2];
        Core::GameObject* objects[2] = {};
        for (int shot = 0; shot < 2; ++shot) {
            SCOPED_TRACE("shot " + std::to_string(shot + 1));
            m_Audio.m_Pool.m_Played.clear();
            const size_t nHitsBefore = hero ? hero->m_Hits.size() : 0;
            Vozurur::Arrow* const arrow = Shoot(0.0f, 4 + shot);
            ASSERT_NE(arrow, nullptr);
            objects[shot] = ObjectOf(arrow);
            ASSERT_NE(objects[shot], nullptr);
            EXPECT_EQ(ProjectileNames(), std::vector<std::string>{"~-" + std::to_string(shot + 1)})
                << "on the layer under the raised counter";
            EXPECT_EQ(Parked(), 0u) << "the parked arrow was taken";
            EXPECT_TRUE(arrow->isActive());
            ASSERT_NE(arrow->m_pBody, nullptr);
            EXPECT_TRUE(arrow->m_pBody->IsActive());
            EXPECT_NEAR(arrow->m_pBody->GetPosition().x * UNIT, 0.0f, 1e-3f) << "its body at the shot's place";
            EXPECT_NEAR(arrow->m_pBody->GetPosition().y * UNIT, POOL_FLIGHT_Y, 1e-3f);
            EXPECT_EQ(arrow->m_nDamage, u32(4 + shot));
            // Shooters turn the parts of their shots: the next flight must not start turned.
            Core::Node* const turn = objects[shot]->findNode(Utils::String("all"));
            ASSERT_NE(turn, nullptr);
            EXPECT_FLOAT_EQ(turn->getOrientation().w, 1.0f) << "the part as its file made it";
            turn->setOrientation(Math::Quaternion(3.14159265f, Math::Vector3::UNIT_Y));

            flights[shot].m_nFrames = FramesUntilGone(objects[shot], 120);
            ASSERT_GT(flights[shot].m_nFrames, 0) << "it ended";
            flights[shot].m_Played = Played();
            if (hero)
                flights[shot].m_Hits.assign(hero->m_Hits.begin() + long(nHitsBefore), hero->m_Hits.end());

            // Parked: out of the layer's objects, hidden, no body in play, not ticking.
            EXPECT_EQ(Parked(), 1u);
            EXPECT_TRUE(Vozurur::ParkedObjects::IsParked(*objects[shot]));
            EXPECT_TRUE(Projectiles().empty());
            const Core::Node* const holder = objects[shot]->getParentNode();
            ASSERT_NE(holder, nullptr);
            EXPECT_FALSE(holder->isVisible());
            EXPECT_EQ(holder->getParentNode(), ObjectLayer());
            EXPECT_FALSE(arrow->isActive());
            EXPECT_FALSE(arrow->m_pBody->IsActive());
            const size_t nHitsParked = hero ? hero->m_Hits.size() : 0;
            Frames(30);
            EXPECT_EQ(hero ? hero->m_Hits.size() : 0, nHitsParked) << "a parked arrow hurts no one";
            EXPECT_EQ(Played(), flights[shot].m_Played) << "nor makes a sound";
        }
        EXPECT_EQ(objects[1], objects[0]) << "the second shot flew the parked object";
        EXPECT_EQ(flights[1].m_nFrames, flights[0].m_nFrames) << "the same flight";
        EXPECT_EQ(flights[0].m_Played, std::vector<std::string>{c.m_bWall ? WALL_SOUND : HIT_SOUND});
        EXPECT_EQ(flights[1].m_Played, flights[0].m_Played);
        if (hero) {
            EXPECT_EQ(flights[0].m_Hits, std::vector<u32>{4u}) << "one hit of its damage";
            EXPECT_EQ(flights[1].m_Hits, std::vector<u32>{5u}) << "one hit of the new damage";
        }
    }
}

TEST_F(ParkedObjectsTest, AShotOfAnotherFileIsMadeAndBothFilesKeepTheirOwnParked)
{
    BuildFloor();
    SpawnHero(96.0f, POOL_FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
    ArrowShape silent;
    silent.m_bWallSound = false;
    Core::GameObject* const plain = ObjectOf(Shoot(0.0f, 1));
    ASSERT_NE(plain, nullptr);
    ASSERT_GT(FramesUntilGone(plain, 120), 0);
    ASSERT_EQ(Parked(), 1u);

    Core::GameObject* const other = ObjectOf(Shoot(0.0f, 1, silent));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, plain) << "not the parked object of another file";
    EXPECT_EQ(Parked(), 1u);
    ASSERT_GT(FramesUntilGone(other, 120), 0);
    EXPECT_EQ(Parked(), 2u);

    EXPECT_EQ(ObjectOf(Shoot(0.0f, 1)), plain);
    EXPECT_EQ(ObjectOf(Shoot(0.0f, 1, silent)), other);
    EXPECT_EQ(Parked(), 0u);
    // A third shot of a file with none parked is a new object again.
    Core::GameObject* const third = ObjectOf(Shoot(-64.0f, 1));
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, plain);
    EXPECT_EQ(Projectiles().size(), 3u);
}

TEST_F(ParkedObjectsTest, ANewStageReleasesWhatTheLastOneParked)
{
    BuildFloor();
    SpawnHero(96.0f, POOL_FLIGHT_Y - HERO_HEIGHT / 2.0f, true);
    Core::GameObject* const first = ObjectOf(Shoot(0.0f, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_GT(FramesUntilGone(first, 120), 0);
    ASSERT_EQ(Parked(), 1u);
    Core::NodeLink parked;
    parked.set(first);

    BuildFloor(); // the old map replaced, as a stage change does
    EXPECT_EQ(parked.get(), nullptr) << "released with the old stage's map";
    EXPECT_EQ(Parked(), 0u);
    Vozurur::Arrow* const arrow = Shoot(0.0f, 1);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->m_pBody, nullptr);
    EXPECT_TRUE(arrow->isActive());
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(Parked(), 0u);
}

} // namespace WalkerTest
