// The billboard particle renderer's trails (one ribbon chain per particle
// emitted while they are on, subdivision, the nodes they hang on), its group
// properties, texture-animation frames, and the renderer-free system.
#include <gtest/gtest.h>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Ribbon.h"
#include "Tier0/Math/util_Random.h"

using namespace Core;
using Math::Vector3;

namespace {

// A system with a billboard renderer and a point emitter of one particle a
// step (step 0.25 s), long-lived, rising at one unit a second.
struct TrailEffect
{
    Node* node = Node::create(nullptr, Utils::String("Effect"));
    ParticleSystem* system = ParticleSystem::create();
    ParticleRenderer_Billboard* renderer = ParticleRenderer_Billboard::create();
    ParticleEmitter_Point* emitter = ParticleEmitter_Point::create();

    TrailEffect()
    {
        Utils::Random::Seed(21);
        node->attachObject(system);
        system->m_StepLength = 0.25f;
        system->setQuota(8);
        system->setRenderer(renderer);
        emitter->m_fEmissionRate = 4.0f;
        emitter->m_fTTL = 1000.0f;
        emitter->m_fDurationTime = 1000.0f;
        emitter->restart();
        system->addComponent(emitter);
    }
    ~TrailEffect() { node->Release(); }

    u32 trackedCount() const
    {
        u32 count = 0;
        for (u32 chain = 0; chain < renderer->getRibbon()->getNumberOfChains(); ++chain)
            count += renderer->getRibbon()->getTrackedNode(chain) ? 1 : 0;
        return count;
    }
};

TEST(ParticleTrails3DTest, WithoutTrailsTheTrailKeysReadTheirDefaults)
{
    ParticleRenderer_Billboard* const renderer = ParticleRenderer_Billboard::create();
    renderer->setTrailLength(5.0f);
    renderer->setTrailSubdivision(4);
    renderer->setTrailMaterial(Utils::String("RibbonAlphaBlend"));
    renderer->setTrailSprite(true);
    EXPECT_FALSE(renderer->getTrailEnabled());
    EXPECT_FLOAT_EQ(renderer->getTrailLength(), 0.0f);
    EXPECT_EQ(renderer->getTrailSubdivision(), 0u);
    EXPECT_EQ(renderer->getTrailMaterial(), "");
    EXPECT_FALSE(renderer->getTrailSprite());
    EXPECT_EQ(renderer->getTrailTexture(), renderer->getTexture()) << "the particles' own texture";
    EXPECT_EQ(renderer->getRibbon(), nullptr);
    renderer->Release();
}

TEST(ParticleTrails3DTest, SubdivisionNGivesNPlusTwoRibbonElements)
{
    ParticleRenderer_Billboard* const renderer = ParticleRenderer_Billboard::create();
    renderer->setTrailEnabled(true);
    ASSERT_NE(renderer->getRibbon(), nullptr);
    for (const u32 n : {0u, 1u, 4u, 18u}) {
        renderer->setTrailSubdivision(n);
        EXPECT_EQ(renderer->getRibbon()->getMaxElements(), n + 2) << n;
        EXPECT_EQ(renderer->getTrailSubdivision(), n) << n;
    }
    renderer->setTrailSubdivision(0xFFFFFFFFu); // n + 2 would wrap: refused
    EXPECT_EQ(renderer->getTrailSubdivision(), 18u);

    renderer->setTrailLength(5.0f);
    EXPECT_FLOAT_EQ(renderer->getTrailLength(), 5.0f);
    renderer->setTrailSprite(false);
    EXPECT_FALSE(renderer->getRibbon()->getFaceCamera());

    Ribbon* const ribbon = renderer->getRibbon();
    renderer->setTrailEnabled(true); // the current state: nothing happens
    EXPECT_EQ(renderer->getRibbon(), ribbon);
    renderer->setTrailEnabled(false);
    EXPECT_EQ(renderer->getRibbon(), nullptr);
    EXPECT_EQ(renderer->getTrailNode(), nullptr);
    renderer->Release();
}

TEST(ParticleTrails3DTest, TrailsHangBesideTheBillboardsAndLeaveWithThem)
{
    TrailEffect effect;
    effect.system->tick(0.25f);
    effect.renderer->setTrailEnabled(true);
    Node* const trailNode = effect.renderer->getTrailNode();
    ASSERT_NE(trailNode, nullptr);
    EXPECT_EQ(trailNode->getName(), "RibbonTrail");
    EXPECT_EQ(trailNode->getParentNode(), effect.node) << "switched on while attached";
    EXPECT_EQ(effect.renderer->getRibbon()->getNumberOfChains(), 8u) << "one chain per particle of the quota";

    effect.system->setQuota(12);
    effect.system->tick(0.25f);
    EXPECT_EQ(effect.renderer->getRibbon()->getNumberOfChains(), 12u);

    effect.node->detachObject();
    EXPECT_EQ(trailNode->getParentNode(), nullptr);
    EXPECT_EQ(effect.renderer->getBillboardNode()->getParentNode(), nullptr);
    effect.system->Release();
}

TEST(ParticleTrails3DTest, OnlyParticlesEmittedWhileTrailsAreOnGetChains)
{
    TrailEffect effect;
    effect.renderer->m_fTrailWidthStart = 0.5f;
    effect.renderer->m_fTrailWidthEnd = 0.25f;
    effect.renderer->m_fTrailTTL = 2.0f;
    effect.system->tick(0.5f); // two particles without trails
    ASSERT_EQ(effect.system->getActiveCount(), 2u);
    effect.renderer->setTrailEnabled(true);
    EXPECT_EQ(effect.trackedCount(), 0u);

    effect.system->tick(0.75f); // three more, each with a chain
    ASSERT_EQ(effect.system->getActiveCount(), 5u);
    EXPECT_EQ(effect.trackedCount(), 3u);
    const Ribbon* const ribbon = effect.renderer->getRibbon();
    u32 index = 0;
    for (const Particle* particle : effect.system->getActiveParticles()) {
        const bool tracked = index++ >= 2;
        EXPECT_EQ(particle->findNode() != nullptr, tracked);
        if (!tracked)
            continue;
        const u32 chain = particle->m_nTrailIndex;
        EXPECT_EQ(ribbon->getTrackedNode(chain), particle->findNode());
        EXPECT_FLOAT_EQ(ribbon->m_StartWidths[chain], 0.5f);
        EXPECT_FLOAT_EQ(ribbon->m_EndWidths[chain], 0.25f);
        EXPECT_FLOAT_EQ(ribbon->m_TimesToLive[chain], 2.0f);
        EXPECT_EQ(ribbon->m_StartColours[chain], particle->m_Colour);
        EXPECT_EQ(ribbon->m_EndColours[chain], particle->m_Colour) << "no colour change along the trail";
        // The node follows the particle (world space).
        EXPECT_EQ(particle->findNode()->getPosition(), particle->m_vPosition);
    }

    // Reset expires every particle: every chain is freed.
    effect.system->resetSystem();
    EXPECT_EQ(effect.trackedCount(), 0u);
}

TEST(ParticleTrails3DTest, AnExpiredParticleFreesItsChainForTheNextOne)
{
    TrailEffect effect;
    effect.emitter->m_fTTL = 0.3f; // lives one step after its own
    effect.renderer->setTrailEnabled(true);
    for (int frame = 0; frame < 10; ++frame) {
        effect.system->tick(0.25f);
        EXPECT_LE(effect.system->getActiveCount(), 2u);
        EXPECT_EQ(effect.trackedCount(), effect.system->getActiveCount()) << frame;
    }
}

TEST(ParticleTrails3DTest, ARendererTakenFromItsSystemLetsGoOfTheParticleNodes)
{
    TrailEffect effect;
    effect.renderer->setTrailEnabled(true);
    effect.system->tick(0.75f);
    ASSERT_EQ(effect.trackedCount(), 3u);
    effect.system->removeComponent(effect.renderer, false); // the reference comes to us
    EXPECT_EQ(effect.trackedCount(), 0u) << "the system's particles may go before the ribbon";
    effect.system->setQuota(4);
    effect.system->tick(0.25f); // the pool is rebuilt: the old particle nodes are gone
    effect.renderer->Release();
}

TEST(ParticleRendererProperties3DTest, GroupPropertiesReachTheGroup)
{
    ParticleRenderer_Billboard* const renderer = ParticleRenderer_Billboard::create();
    const BillboardGroup* const group = renderer->getBillboardGroup();
    EXPECT_EQ(renderer->getBillboardType(), 0u);
    EXPECT_EQ(renderer->getBillboardOrigin(), 4u);
    EXPECT_EQ(renderer->getCommonDirection(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer->getUpDirection(), Vector3(0.0f, 1.0f, 0.0f));

    renderer->setBillboardType(BillboardGroup::BBT_PERPENDICULAR_SELF);
    renderer->setBillboardOrigin(BillboardGroup::BBO_BOTTOM_LEFT);
    renderer->setCommonDirection(Vector3(1.0f, 0.0f, 0.0f));
    renderer->setUpDirection(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(group->m_nBillboardType, 4u);
    EXPECT_EQ(group->getBillboardOrigin(), 6u);
    EXPECT_EQ(group->m_vCommonDirection, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(group->m_vCommonUp, Vector3(0.0f, 0.0f, -1.0f));
    renderer->setBillboardOrigin(99); // the group falls back to the centre's factors
    EXPECT_FLOAT_EQ(group->getOriginFactors()[0], -0.5f);
    renderer->Release();
}

TEST(ParticleRendererProperties3DTest, TextureAnimationPicksFramesModuloTheFrameCount)
{
    struct Case
    {
        float position;
        bool looped;
        u32 frames;
        u32 expected;
    };
    const Case cases[] = {
        {0.0f, true, 4, 0},   {0.3f, true, 4, 1},    {0.99f, true, 4, 3},
        {1.25f, true, 4, 1},  {2.8f, true, 4, 3},    {0.999999f, true, 4, 3},
        {1.25f, false, 4, 3}, {-0.5f, false, 4, 0},  {0.5f, true, 0, 0},
        {0.5f, true, 1, 0},   {0.75f, true, 3, 2},
    };
    for (const Case& c : cases) {
        Particle particle(nullptr);
        particle.m_fTexAniPos = c.position;
        particle.m_bTexAniLooped = c.looped;
        EXPECT_EQ(particle.getTexAniFrame(c.frames), c.expected) << c.position << " of " << c.frames << (c.looped ? " looped" : "");
    }

    // Advanced past a whole cycle: 1.375 cycles from 0 shows frame 5 mod 4.
    Particle particle(nullptr);
    particle.m_fTexAniSpeed = 1.375f;
    particle.advanceTexture(1.0f);
    EXPECT_EQ(particle.getTexAniFrame(4), 1u);
}

TEST(ParticleRendererProperties3DTest, ASystemWithoutARendererStillSimulates)
{
    Node* const node = Node::create(nullptr, Utils::String("Effect"));
    ParticleSystem* const system = ParticleSystem::create();
    node->attachObject(system);
    system->m_StepLength = 0.25f;
    ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
    emitter->m_fEmissionRate = 4.0f;
    emitter->m_fTTL = 0.3f;
    system->addComponent(emitter);
    for (int frame = 0; frame < 8; ++frame)
        system->tick(0.25f);
    EXPECT_EQ(system->getRenderer(), nullptr);
    EXPECT_GT(system->getActiveCount(), 0u);
    system->resetSystem();
    EXPECT_EQ(system->getActiveCount(), 0u);
    node->Release();
}

} // namespace
