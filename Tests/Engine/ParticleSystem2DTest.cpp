#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "NotifyFixtures.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Math/util_Random.h"

namespace {

using Core::ParticleQuad2D;
using Core::ParticleSystem2D;

// A system hanging on a node of its own (the node holds the system's reference).
struct Emitter
{
    explicit Emitter(u32 nQuota, const Math::Vector3& position = Math::Vector3::ZERO)
        : node(Core::Node::create(nullptr, "emitter", position)), system(ParticleSystem2D::create(nQuota))
    {
        node->attachObject(system);
    }
    ~Emitter() { node->Release(); }
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    void tick(float dt, int nTimes = 1)
    {
        for (int i = 0; i < nTimes; ++i)
            system->tick(dt);
    }
    Math::Vector2 centre(u32 i) const
    {
        const ParticleQuad2D& q = system->getQuads()[i];
        return (q.corners[ParticleQuad2D::BOTTOM_LEFT] + q.corners[ParticleQuad2D::TOP_RIGHT]) * 0.5f;
    }

    Core::Node* node;
    ParticleSystem2D* system;
};

// One particle a second of a long life standing still at the emitter.
void StillParticles(ParticleSystem2D* system)
{
    system->setLife(100.0f);
    system->setStartSize(10.0f);
    system->setEndSize(-1.0f);
}

TEST(ParticleSystem2DTest, StartsWithTheDefaults)
{
    ParticleSystem2D* const system = ParticleSystem2D::create(7);
    EXPECT_EQ(system->getQuota(), 7u);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getDuration(), -1.0f);
    EXPECT_EQ(system->getElapsed(), 0.0f);
    EXPECT_EQ(system->getEmissionRate(), 1.0f);
    EXPECT_EQ(system->getEndSize(), 64.0f);
    EXPECT_EQ(system->getLife(), 1.0f);
    EXPECT_EQ(system->getEmitterMode(), u32(ParticleSystem2D::MODE_GRAVITY));
    EXPECT_FALSE(system->isPositionsFollowNode());
    EXPECT_FALSE(system->isAutoRemove());
    const Math::AABB& box = system->getBoundingBox();
    EXPECT_EQ(box.getMinimum(), Math::Vector3(-32.0f, -32.0f, 0.0f));
    EXPECT_EQ(box.getMaximum(), Math::Vector3(32.0f, 32.0f, 0.0f));
    EXPECT_TRUE(Core::TickableMgr::getInstance()->Contains(system));
    system->Release();
    EXPECT_FALSE(Core::TickableMgr::getInstance()->Contains(system));
}

TEST(ParticleSystem2DTest, QuotaCapsEmissionAndTheCounterKeepsTheSurplus)
{
    Emitter e(10);
    e.system->setEmissionRate(100.0f);
    e.tick(0.05f, 3);
    EXPECT_EQ(e.system->getParticleCount(), 10u);
    EXPECT_EQ(e.system->getVertexCount(), 40u);
    // 15 particles' worth of time went in, 10 came out.
    EXPECT_NEAR(e.system->getEmitCounter(), 0.05f, 0.011f);
}

TEST(ParticleSystem2DTest, DurationStopsEmissionAtExactlyItsLength)
{
    Emitter e(100);
    e.system->setDuration(2.0f);
    e.system->setEmissionRate(10.0f);
    e.tick(0.3f, 6);
    EXPECT_TRUE(e.system->isActive());
    e.tick(0.3f, 2);
    EXPECT_FALSE(e.system->isActive());
    EXPECT_EQ(e.system->getElapsed(), 2.0f);
    EXPECT_EQ(e.system->getEmitCounter(), 0.0f);
    // The particles then run out; nothing new comes.
    EXPECT_GT(e.system->getParticleCount(), 0u);
    e.tick(0.3f, 4);
    EXPECT_EQ(e.system->getParticleCount(), 0u);
    EXPECT_EQ(e.system->getElapsed(), 2.0f);
}

TEST(ParticleSystem2DTest, RateZeroEmitsNothingAndTimeStandsStill)
{
    Emitter e(10);
    e.system->setEmissionRate(0.0f);
    e.tick(0.5f, 4);
    EXPECT_EQ(e.system->getParticleCount(), 0u);
    EXPECT_EQ(e.system->getElapsed(), 0.0f);
}

TEST(ParticleSystem2DTest, NothingHappensWithoutANode)
{
    ParticleSystem2D* const system = ParticleSystem2D::create(10);
    system->setEmissionRate(100.0f);
    system->tick(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getElapsed(), 0.0f);
    system->Release();
}

TEST(ParticleSystem2DTest, QuadCornersFollowSizeAndClockwiseRotation)
{
    struct Case
    {
        float rotation;
        Math::Vector2 bl, br, tl, tr;
    };
    // Centre (10, 20), size 4.
    const Case cases[] = {
        {0.0f, {8, 18}, {12, 18}, {8, 22}, {12, 22}},
        {90.0f, {8, 22}, {8, 18}, {12, 22}, {12, 18}},
        {180.0f, {12, 22}, {8, 22}, {12, 18}, {8, 18}},
        {-90.0f, {12, 18}, {12, 22}, {8, 18}, {8, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        ParticleQuad2D quad;
        Core::WriteParticleQuad(Math::Vector2(10, 20), 4.0f, c.rotation, Math::ColourValue(1, 0.5f, 0.25f, 0.5f),
                                false, quad);
        const Math::Vector2 expected[4] = {c.bl, c.br, c.tl, c.tr};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad.corners[i].x, expected[i].x, 1e-5f) << "corner " << i;
            EXPECT_NEAR(quad.corners[i].y, expected[i].y, 1e-5f) << "corner " << i;
        }
        EXPECT_EQ(quad.colour, Math::ColourValue(1, 0.5f, 0.25f, 0.5f));
    }
    ParticleQuad2D premultiplied;
    Core::WriteParticleQuad(Math::Vector2(0, 0), 1.0f, 0.0f, Math::ColourValue(1, 0.5f, 0.25f, 0.5f), true,
                            premultiplied);
    EXPECT_EQ(premultiplied.colour, Math::ColourValue(0.5f, 0.25f, 0.125f, 0.5f));
}

TEST(ParticleSystem2DTest, ParticleWithRotation90HasItsBottomLeftAtMinusHalfPlusHalf)
{
    Emitter e(1);
    StillParticles(e.system);
    e.system->setStartSpin(90.0f);
    e.system->setEndSpin(90.0f);
    e.system->setSourcePosition(Math::Vector2(3.0f, 4.0f));
    e.tick(1.5f);
    ASSERT_EQ(e.system->getParticleCount(), 1u);
    EXPECT_EQ(e.system->getParticle(0).rotation, 90.0f);
    const ParticleQuad2D& q = e.system->getQuads()[0];
    EXPECT_NEAR(q.corners[ParticleQuad2D::BOTTOM_LEFT].x, 3.0f - 5.0f, 1e-5f);
    EXPECT_NEAR(q.corners[ParticleQuad2D::BOTTOM_LEFT].y, 4.0f + 5.0f, 1e-5f);
    EXPECT_NEAR(q.corners[ParticleQuad2D::TOP_RIGHT].x, 3.0f + 5.0f, 1e-5f);
    EXPECT_NEAR(q.corners[ParticleQuad2D::TOP_RIGHT].y, 4.0f - 5.0f, 1e-5f);
}

TEST(ParticleSystem2DTest, GravityModeMovesBySpeedAndGravity)
{
    Emitter e(1);
    StillParticles(e.system);
    e.system->setSpeed(100.0f);
    e.system->setGravity(Math::Vector2(0.0f, -10.0f));
    e.tick(1.5f); // emitted and moved in the same tick
    const ParticleSystem2D::SParticle& p = e.system->getParticle(0);
    EXPECT_FLOAT_EQ(p.mode1.x, 100.0f);
    EXPECT_FLOAT_EQ(p.mode1.y, -15.0f);
    EXPECT_FLOAT_EQ(p.position.x, 150.0f);
    EXPECT_FLOAT_EQ(p.position.y, -22.5f);
    EXPECT_NEAR(e.centre(0).x, 150.0f, 1e-3f);
    EXPECT_NEAR(e.centre(0).y, -22.5f, 1e-3f);
}

TEST(ParticleSystem2DTest, RadialAccelerationPushesAwayFromTheEmitter)
{
    Emitter e(1);
    StillParticles(e.system);
    e.system->setSourcePosition(Math::Vector2(10.0f, 0.0f));
    e.system->setRadialAccel(4.0f);
    e.system->setTangentialAccel(2.0f);
    e.tick(1.5f);
    const ParticleSystem2D::SParticle& p = e.system->getParticle(0);
    // radial (1, 0), tangential (0, 1).
    EXPECT_FLOAT_EQ(p.mode1.x, 6.0f);
    EXPECT_FLOAT_EQ(p.mode1.y, 3.0f);
    EXPECT_FLOAT_EQ(p.position.x, 19.0f);
    EXPECT_FLOAT_EQ(p.position.y, 4.5f);
}

TEST(ParticleSystem2DTest, RadiusModeOrbitsAndEndRadiusMinusOneKeepsTheCircle)
{
    struct Case
    {
        float endRadius;
        float radiusAfter; // after 0.5 s of a 1 s life
    };
    for (const Case& c : {Case{-1.0f, 50.0f}, Case{10.0f, 30.0f}}) {
        SCOPED_TRACE(c.endRadius);
        Emitter e(1);
        e.system->setEmitterMode(ParticleSystem2D::MODE_RADIUS);
        e.system->setEmissionRate(2.0f);
        e.system->setStartRadius(50.0f);
        e.system->setEndRadius(c.endRadius);
        e.system->setRotatePerSecond(90.0f);
        e.tick(0.5f + 1e-4f); // emitted (the counter passes the rate) and aged half its life
        ASSERT_EQ(e.system->getParticleCount(), 1u);
        const ParticleSystem2D::SParticle& p = e.system->getParticle(0);
        EXPECT_NEAR(p.mode2.x, c.radiusAfter, 0.1f);
        EXPECT_NEAR(p.position.length(), c.radiusAfter, 0.1f);
        // Angle 0 plus a quarter turn a second: (-cos, -sin) x radius.
        EXPECT_NEAR(p.mode1.x, Math::HALF_PI * 0.5f, 1e-2f);
        EXPECT_NEAR(p.position.x, -std::cos(p.mode1.x) * p.mode2.x, 1e-4f);
        EXPECT_NEAR(p.position.y, -std::sin(p.mode1.x) * p.mode2.x, 1e-4f);
    }
}

TEST(ParticleSystem2DTest, ColourSizeAndSpinChangeOverLife)
{
    Emitter e(1);
    e.system->setEmissionRate(2.0f);
    e.system->setEndSize(64.0f);
    e.system->setEndSpin(100.0f);
    e.tick(0.6f); // born at 0.5 s of counter, then aged 0.6 s
    ASSERT_EQ(e.system->getParticleCount(), 1u);
    const ParticleSystem2D::SParticle& p = e.system->getParticle(0);
    EXPECT_NEAR(p.timeToLive, 0.4f, 1e-5f);
    for (float channel : {p.colour.r, p.colour.g, p.colour.b, p.colour.a})
        EXPECT_NEAR(channel, 0.6f, 1e-5f);
    EXPECT_NEAR(p.size, 38.4f, 1e-4f);
    EXPECT_NEAR(p.rotation, 60.0f, 1e-4f);
    EXPECT_EQ(e.system->getQuads()[0].colour, p.colour);
}

TEST(ParticleSystem2DTest, VariancesStayInsideTheirRanges)
{
    Utils::Random::Seed(7);
    Emitter e(200);
    e.system->setEmissionRate(1000.0f);
    e.system->setLife(2.0f);
    e.system->setLifeVar(1.0f);
    e.system->setStartColor(Math::ColourValue(0.5f, 0.5f, 0.5f, 0.5f));
    e.system->setStartColorVar(Math::ColourValue(5.0f, 5.0f, 5.0f, 5.0f));
    e.system->setStartSize(4.0f);
    e.system->setStartSizeVar(10.0f);
    e.system->setEndSize(-1.0f);
    e.system->setPosVar(Math::Vector2(3.0f, 0.0f));
    e.tick(0.2f + 1e-4f);
    ASSERT_EQ(e.system->getParticleCount(), 200u);
    bool bSawClampedLow = false, bSawClampedHigh = false, bSawZeroSize = false;
    for (u32 i = 0; i < e.system->getParticleCount(); ++i) {
        const ParticleSystem2D::SParticle& p = e.system->getParticle(i);
        EXPECT_LE(p.timeToLive, 3.0f);
        EXPECT_GE(p.size, 0.0f);
        EXPECT_LE(std::fabs(p.position.x), 3.0f + 1e-4f);
        EXPECT_EQ(p.position.y, 0.0f);
        const float startRed = p.colour.r - p.deltaColour.r * (0.2f + 1e-4f);
        bSawClampedLow |= std::fabs(startRed) < 1e-4f;
        bSawClampedHigh |= std::fabs(startRed - 1.0f) < 1e-4f;
        bSawZeroSize |= p.size == 0.0f;
    }
    EXPECT_TRUE(bSawClampedLow);
    EXPECT_TRUE(bSawClampedHigh);
    EXPECT_TRUE(bSawZeroSize);
}

TEST(ParticleSystem2DTest, DeadParticlesAreSwappedBehindTheLiveOnes)
{
    Utils::Random::Seed(11);
    Emitter e(50);
    e.system->setEmissionRate(60.0f);
    e.system->setLife(0.5f);
    e.system->setLifeVar(0.45f);
    e.system->setSpeed(30.0f);
    e.system->setAngleVar(180.0f);
    bool bSawDeaths = false;
    u32 nPrevious = 0;
    for (int frame = 0; frame < 120; ++frame) {
        e.tick(1.0f / 60.0f);
        const u32 n = e.system->getParticleCount();
        bSawDeaths |= n < nPrevious;
        nPrevious = n;
        for (u32 i = 0; i < n; ++i) {
            const ParticleSystem2D::SParticle& p = e.system->getParticle(i);
            ASSERT_GT(p.timeToLive, 0.0f) << "frame " << frame << " slot " << i;
            // Each live slot's quad is its own particle's.
            EXPECT_NEAR(e.centre(i).x, p.position.x, 1e-3f);
            EXPECT_NEAR(e.centre(i).y, p.position.y, 1e-3f);
        }
    }
    EXPECT_TRUE(bSawDeaths);
}

// The tick writes each live particle's quad and vertices with its own inline
// writer: they must hold exactly what the public quad writer makes of the
// particle, spinning, premultiplied and left behind by a moving emitter.
TEST(ParticleSystem2DTest, VerticesHoldExactlyTheQuadWriterCornersAndPackedColour)
{
    Utils::Random::Seed(5);
    Emitter e(40, Math::Vector3(50.0f, 20.0f, 0.0f));
    e.system->setEmissionRate(80.0f);
    e.system->setLife(0.4f);
    e.system->setLifeVar(0.2f);
    e.system->setSpeed(40.0f);
    e.system->setAngleVar(180.0f);
    e.system->setGravity(Math::Vector2(0.0f, -30.0f));
    e.system->setStartSize(6.0f);
    e.system->setStartSizeVar(2.0f);
    e.system->setStartSpinVar(90.0f);
    e.system->setEndSpin(200.0f);
    e.system->setStartColor(Math::ColourValue(0.9f, 0.5f, 0.2f, 0.8f));
    e.system->setStartColorVar(Math::ColourValue(0.1f, 0.1f, 0.1f, 0.2f));
    e.system->setPremultipliedAlpha(true);
    const Rd::RenderDevice* const device = Core::GetRenderDevice();
    for (int frame = 0; frame < 40; ++frame) {
        e.node->setPosition(Math::Vector3(50.0f + float(frame), 20.0f, 0.0f));
        e.tick(1.0f / 60.0f);
        const Math::Vector2 emitter(50.0f + float(frame), 20.0f);
        const ParticleSystem2D::Vertex* const vertices = e.system->getVertices();
        ASSERT_GT(e.system->getParticleCount(), 0u);
        for (u32 i = 0; i < e.system->getParticleCount(); ++i) {
            const ParticleSystem2D::SParticle& p = e.system->getParticle(i);
            ParticleQuad2D expected;
            Core::WriteParticleQuad(p.position - (emitter - p.startPosition), p.size, p.rotation, p.colour, true,
                                    expected);
            const ParticleQuad2D& quad = e.system->getQuads()[i];
            EXPECT_EQ(quad.colour, expected.colour) << "frame " << frame << " particle " << i;
            const u32 packed = device ? device->ColourToPacked(expected.colour) : expected.colour.toPacked();
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(quad.corners[c], expected.corners[c]) << "frame " << frame << " particle " << i;
                EXPECT_EQ(vertices[4 * i + c].x, expected.corners[c].x);
                EXPECT_EQ(vertices[4 * i + c].y, expected.corners[c].y);
                EXPECT_EQ(vertices[4 * i + c].z, 0.0f);
                EXPECT_EQ(vertices[4 * i + c].vertexColour, packed);
            }
        }
    }
}

TEST(ParticleSystem2DTest, ParticleBornWithNoLifeDiesBeforeItIsDrawn)
{
    Emitter e(5);
    e.system->setLife(0.0f);
    e.system->setEmissionRate(10.0f);
    e.tick(1.0f);
    EXPECT_EQ(e.system->getParticleCount(), 0u);
}

TEST(ParticleSystem2DTest, WorldModeLeavesParticlesBehindWhileFollowingCarriesThem)
{
    for (const bool bFollow : {false, true}) {
        SCOPED_TRACE(bFollow);
        Emitter e(1, Math::Vector3(100.0f, 0.0f, 0.0f));
        StillParticles(e.system);
        e.system->setPositionsFollowNode(bFollow);
        e.tick(1.5f);
        EXPECT_NEAR(e.centre(0).x, 0.0f, 1e-4f);
        e.node->setPosition(Math::Vector3(130.0f, 0.0f, 2.0f));
        e.node->setScale(Math::Vector3(2.0f, 2.0f, 1.0f));
        e.node->setOrientation(Math::Quaternion(0.0f, 0.0f, 0.0f, 1.0f)); // half turn about z
        e.tick(0.1f);
        const Math::Matrix4& m = e.system->getRenderMatrix();
        if (bFollow) {
            EXPECT_NEAR(e.centre(0).x, 0.0f, 1e-4f);
            EXPECT_EQ(&m, &e.node->getWorldMatrix());
        } else {
            // Drawn relative to the emitter: 30 back, where it was emitted.
            EXPECT_NEAR(e.centre(0).x, -30.0f, 1e-4f);
            const Math::Vector3 corner = m * Math::Vector3(1.0f, 1.0f, 0.0f);
            EXPECT_NEAR(corner.x, 132.0f, 1e-4f); // scaled and moved, not turned
            EXPECT_NEAR(corner.y, 2.0f, 1e-4f);
        }
    }
}

TEST(ParticleSystem2DTest, StartStopAndResetDriveEmission)
{
    Emitter e(10);
    e.system->setDuration(5.0f);
    e.system->setEmissionRate(10.0f);
    e.system->setLife(10.0f);
    e.tick(0.25f);
    const u32 nLive = e.system->getParticleCount();
    ASSERT_GT(nLive, 0u);

    e.system->stop();
    EXPECT_FALSE(e.system->isActive());
    EXPECT_EQ(e.system->getElapsed(), 5.0f);
    EXPECT_EQ(e.system->getEmitCounter(), 0.0f);
    e.tick(0.25f);
    EXPECT_EQ(e.system->getParticleCount(), nLive); // live ones run on, no new ones

    e.system->start();
    EXPECT_TRUE(e.system->isActive());
    EXPECT_EQ(e.system->getElapsed(), 0.0f);
    e.tick(0.25f);
    EXPECT_GT(e.system->getParticleCount(), nLive);

    e.system->resetSystem();
    EXPECT_TRUE(e.system->isActive());
    EXPECT_EQ(e.system->getParticleCount(), 0u);
    EXPECT_EQ(e.system->getElapsed(), 0.0f);
}

TEST(ParticleSystem2DTest, NewQuotaEmptiesTheSystemAndTheSameQuotaKeepsIt)
{
    Emitter e(4);
    e.system->setEmissionRate(100.0f);
    e.system->setDuration(0.01f);
    e.tick(0.1f);
    ASSERT_EQ(e.system->getParticleCount(), 4u);
    ASSERT_FALSE(e.system->isActive());
    e.system->setQuota(4);
    EXPECT_EQ(e.system->getParticleCount(), 4u);
    EXPECT_FALSE(e.system->isActive());
    e.system->setQuota(6);
    EXPECT_EQ(e.system->getQuota(), 6u);
    EXPECT_EQ(e.system->getParticleCount(), 0u);
    EXPECT_TRUE(e.system->isActive());
    EXPECT_EQ(e.system->getElapsed(), 0.0f);
}

// The scene's node is released at the end of the frame once the last particle
// dies; a holder elsewhere keeps it alive.
TEST(ParticleSystem2DTest, AutoRemoveReleasesOnlyTheScenesReferenceToTheNode)
{
    for (const bool bHeldElsewhere : {false, true}) {
        SCOPED_TRACE(bHeldElsewhere);
        Core::Node* const scene = Core::Node::create(nullptr, "scene");
        Core::Node* const node = scene->createChild("burst");
        ParticleSystem2D* const system = ParticleSystem2D::create(3);
        node->attachObject(system);
        if (bHeldElsewhere)
            node->AddRef();
        system->setAutoRemove(true);
        system->setDuration(0.1f);
        system->setEmissionRate(30.0f);
        system->setLife(0.5f);

        system->tick(0.2f);
        ASSERT_GT(system->getParticleCount(), 0u);
        EXPECT_EQ(scene->getChild("burst"), node);
        system->tick(0.4f);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(scene->getChild("burst"), nullptr);
        EXPECT_TRUE(Core::DeferredRelease::getInstance()->Contains(node));

        Core::DeferredRelease::getInstance()->Flush();
        if (bHeldElsewhere) {
            EXPECT_EQ(node->GetRefCount(), 1u);
            EXPECT_EQ(node->getAttachedObject(), system);
            node->Release();
        }
        scene->Release();
    }
}

TEST(ParticleSystem2DTest, AutoRemoveLeavesAParentlessNodeToItsMaker)
{
    Emitter e(1);
    e.system->setAutoRemove(true);
    e.system->setEmissionRate(2.0f);
    e.system->setLife(0.1f);
    e.tick(0.6f);
    EXPECT_EQ(e.system->getParticleCount(), 0u);
    EXPECT_FALSE(Core::DeferredRelease::getInstance()->Contains(e.node));
    EXPECT_EQ(e.node->GetRefCount(), 1u);
}

TEST(ParticleSystem2DTest, SkeletonParticleNotifiesDriveTheRealSystem)
{
    NotifyFixtures::FakeSkeleton* const skeleton = new NotifyFixtures::FakeSkeleton({"hand"});
    ASSERT_TRUE(skeleton->addTag("hand", "fx"));
    ParticleSystem2D* const system = ParticleSystem2D::create(8);
    skeleton->setTagEntity("fx", system);
    Core::AnmNotify_Ske2ParPlay* const reset =
        Core::AnmNotify_Ske2ParPlay::create(skeleton, "hand", "fx", "", 0, true);
    Core::AnmNotify_Ske2ParStop* const stop = Core::AnmNotify_Ske2ParStop::create(skeleton, "fx");
    Core::AnmNotify_Ske2ParPlay* const play =
        Core::AnmNotify_Ske2ParPlay::create(skeleton, "hand", "fx", "", 0, false);
    ASSERT_EQ(skeleton->getTagEntity("fx"), system);

    Core::Node* const bone = Core::Node::create(nullptr, "bone");
    system->AddRef();
    bone->attachObject(system);
    system->setEmissionRate(100.0f);
    system->tick(0.1f);
    ASSERT_GT(system->getParticleCount(), 0u);

    stop->trigger();
    EXPECT_FALSE(system->isActive());
    play->trigger();
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    reset->trigger();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    bone->Release();
    stop->Release();
    reset->Release();
    play->Release();
    skeleton->Release();
}

} // namespace
