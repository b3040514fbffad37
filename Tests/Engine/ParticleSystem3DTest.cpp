// 3D particle systems without a device: the fixed-step loop and its backlog
// cap, the shared pool and quota ratio, expiry, world-space emission, the
// emission cycle, emitter shapes, the simple affectors, the billboard
// renderer's pairing of particles with billboards, and the class names.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Component/cu_Class.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_Billboard.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Math/util_Random.h"

using namespace Core;
using Math::Vector3;

namespace {

// A system attached to a node of its own, with long-lived particles from one
// point emitter unless a test changes them.
struct Effect
{
    Node* node = Node::create(nullptr, Utils::String("Effect"));
    ParticleSystem* system = ParticleSystem::create();

    Effect()
    {
        Utils::Random::Seed(7);
        node->attachObject(system); // the node takes the reference
    }
    ~Effect() { node->Release(); }

    ParticleEmitter_Point* addEmitter(float rate, const Vector3& position = Vector3(0.0f, 0.0f, 0.0f))
    {
        ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
        emitter->m_fEmissionRate = rate;
        emitter->m_fTTL = 1000.0f;
        emitter->m_fDurationTime = 1000.0f;
        emitter->m_fSpeed = 0.0f;
        emitter->setPosition(position);
        emitter->restart();
        system->addComponent(emitter);
        return emitter;
    }

    ParticleRenderer_Billboard* addRenderer()
    {
        ParticleRenderer_Billboard* const renderer = ParticleRenderer_Billboard::create();
        system->setRenderer(renderer);
        return renderer;
    }

    const Particle* first() const { return system->getActiveParticles().front(); }
};

TEST(ParticleSystem3DTest, FramesRunWholeStepsAndCarryTheRest)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    effect.system->setQuota(20);
    effect.addEmitter(4.0f); // one particle a step
    const u32 expected[] = {2, 5, 7, 10};
    const float leftOver[] = {0.125f, 0.0f, 0.125f, 0.0f};
    for (int frame = 0; frame < 4; ++frame) {
        effect.system->tick(0.625f);
        EXPECT_EQ(effect.system->getActiveCount(), expected[frame]) << "frame " << frame;
        EXPECT_NEAR(effect.system->getAccumulator(), leftOver[frame], 1e-5f) << "frame " << frame;
    }
}

TEST(ParticleSystem3DTest, ABacklogOverOneSecondRunsOneStep)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    effect.system->setQuota(20);
    effect.addEmitter(4.0f);
    effect.system->tick(1.5f);
    EXPECT_EQ(effect.system->getActiveCount(), 1u);
    EXPECT_FLOAT_EQ(effect.system->getAccumulator(), 0.0f);
}

TEST(ParticleSystem3DTest, AStepLengthOfZeroOrLessRunsTheDefaultStep)
{
    for (const float stepLength : {0.0f, -1.0f}) {
        Effect effect;
        effect.system->m_StepLength = stepLength;
        effect.system->setQuota(100);
        effect.addEmitter(100.0f); // about one particle per default step
        const auto start = std::chrono::steady_clock::now();
        effect.system->tick(0.1f);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_GE(effect.system->getActiveCount(), 9u) << stepLength;
        EXPECT_LE(effect.system->getActiveCount(), 10u) << stepLength;
    }
}

TEST(ParticleSystem3DTest, EmittersShareTheFreePoolByOneRatio)
{
    Effect effect;
    effect.system->m_StepLength = 1.0f;
    effect.system->setQuota(10);
    effect.addEmitter(8.0f, Vector3(-1.0f, 0.0f, 0.0f));
    effect.addEmitter(12.0f, Vector3(1.0f, 0.0f, 0.0f));
    effect.system->tick(1.0f);
    u32 left = 0, right = 0;
    for (const Particle* particle : effect.system->getActiveParticles())
        (particle->m_vStartPosition.x < 0.0f ? left : right)++;
    EXPECT_EQ(left, 4u);
    EXPECT_EQ(right, 6u);
    EXPECT_TRUE(effect.system->getFreeParticles().empty());
}

TEST(ParticleSystem3DTest, AParticleExpiresAtTheStartOfTheStepItCannotLive)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    ParticleEmitter* const emitter = effect.addEmitter(4.0f);
    emitter->m_fTTL = 0.375f;
    emitter->m_fDurationTime = 0.25f; // one particle only
    emitter->m_fRepeatTime = 1000.0f;
    emitter->restart();
    effect.system->tick(0.25f); // emitted with 0.375 to live
    ASSERT_EQ(effect.system->getActiveCount(), 1u);
    EXPECT_FLOAT_EQ(effect.first()->m_fTimeToLive, 0.375f);
    effect.system->tick(0.25f);
    ASSERT_EQ(effect.system->getActiveCount(), 1u);
    EXPECT_FLOAT_EQ(effect.first()->m_fTimeToLive, 0.125f);
    effect.system->tick(0.25f);
    EXPECT_EQ(effect.system->getActiveCount(), 0u);
}

TEST(ParticleSystem3DTest, WorldSpaceEmissionTakesTheNodeScale)
{
    for (const bool localSpace : {false, true}) {
        Effect effect;
        effect.node->setScale(Vector3(2.0f, 1.0f, 1.0f));
        effect.system->m_StepLength = 1.0f;
        effect.system->setLocalSpace(localSpace);
        ParticleEmitter* const emitter = effect.addEmitter(1.0f);
        emitter->m_fWidth = 0.5f;
        emitter->m_fSpeed = 3.0f;
        effect.system->tick(1.0f);
        ASSERT_EQ(effect.system->getActiveCount(), 1u);
        const float factor = localSpace ? 1.0f : 2.0f;
        EXPECT_FLOAT_EQ(effect.first()->m_fWidth, 0.5f * factor) << localSpace;
        EXPECT_FLOAT_EQ(effect.first()->m_fSpeed, 3.0f * factor) << localSpace;
    }
}

TEST(ParticleSystem3DTest, QuotaChangesRebuildThePoolAtTheNextTick)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    effect.addEmitter(4.0f);
    effect.system->tick(0.5f);
    EXPECT_EQ(effect.system->getPoolSize(), 10u);
    EXPECT_EQ(effect.system->getActiveCount(), 2u);

    effect.system->setQuota(10); // the current size: nothing happens
    effect.system->tick(0.25f);
    EXPECT_EQ(effect.system->getActiveCount(), 3u);

    effect.system->setQuota(6);
    EXPECT_EQ(effect.system->getActiveCount(), 3u); // not before the tick
    effect.system->tick(0.25f);
    EXPECT_EQ(effect.system->getPoolSize(), 6u);
    EXPECT_EQ(effect.system->getActiveCount(), 1u); // emptied, then one step
}

TEST(ParticleSystem3DTest, AnOversizedQuotaIsLoggedAndCapped)
{
    TestSupport::LogCapture log;
    Effect effect;
    effect.system->setQuota(0xFFFFFFFFu);
    EXPECT_EQ(effect.system->getQuota(), ParticleSystem::MAX_QUOTA);
    EXPECT_TRUE(log.contains("ParticleSystem: a quota of [4294967295] is more than [65536]"));

    Effect empty;
    empty.addEmitter(100.0f);
    empty.system->tick(0.1f); // the default pool of 10
    empty.system->setQuota(0);
    empty.system->tick(0.1f); // an empty pool simulates nothing
    EXPECT_EQ(empty.system->getPoolSize(), 0u);
    EXPECT_EQ(empty.system->getActiveCount(), 0u);
}

TEST(ParticleSystem3DTest, NothingRunsWhileDetached)
{
    ParticleSystem* const system = ParticleSystem::create();
    ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
    system->addComponent(emitter);
    system->tick(0.5f);
    EXPECT_EQ(system->getPoolSize(), 0u);
    EXPECT_EQ(system->getActiveCount(), 0u);
    system->Release();
}

TEST(ParticleSystem3DTest, EmissionCyclesThroughDelayDurationAndRepeat)
{
    struct Case
    {
        const char* what;
        float delay, duration, repeat;
        std::vector<u32> countsPerStep; // step of 0.5 s at rate 4
    };
    const Case cases[] = {
        {"no gap", 0.0f, 1.0f, 0.0f, {2, 2, 2, 2, 2, 2}},
        // The phase starts a quarter into step 1 and ends a quarter into step 3;
        // the next starts with step 4.
        {"half a step of delay", 0.25f, 1.0f, 0.0f, {1, 2, 1, 2, 2, 2}},
        // The wait ends exactly with step 6: the next phase runs in steps 7 and 8.
        {"one on, two off", 0.0f, 1.0f, 2.0f, {2, 2, 0, 0, 0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
        emitter->m_fEmissionRate = 4.0f;
        emitter->m_fDelayTime = c.delay;
        emitter->m_fDurationTime = c.duration;
        emitter->m_fRepeatTime = c.repeat;
        emitter->restart();
        std::vector<u32> counts;
        for (size_t i = 0; i < c.countsPerStep.size(); ++i) {
            emitter->getEmissionCount(0.5f, false);
            counts.push_back(emitter->getEmissionCount(0.5f, true));
        }
        EXPECT_EQ(counts, c.countsPerStep) << c.what;
        EXPECT_EQ(emitter->getEmissionCount(0.5f, true), 0u) << c.what << ": a take clears the kept count";
        emitter->Release();
    }
}

TEST(ParticleSystem3DTest, TheDefaultEmitterCarriesFractionsFromStepToStep)
{
    ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
    u32 total = 0;
    for (int step = 0; step < 100; ++step)
        total += emitter->getEmissionCount(0.01f, false);
    EXPECT_GE(total, 4u);
    EXPECT_LE(total, 5u); // five a second, within rounding of the carried fraction
    emitter->setEnabled(false);
    EXPECT_EQ(emitter->getEmissionCount(0.01f, false), 0u);
    emitter->Release();
}

TEST(ParticleSystem3DTest, NewParticlesTakeTheEmitterRanges)
{
    ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
    Particle particle(nullptr);
    struct Case
    {
        const char* what;
        void (*setup)(ParticleEmitter*);
        void (*check)(const Particle&);
    };
    const Case cases[] = {
        {"IdentWH", [](ParticleEmitter* e) { e->m_bIdentWH = true; e->m_fWidth = 2.0f; e->m_fHeight = 5.0f; e->m_fEndWidth = 4.0f; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fHeight, 2.0f); EXPECT_FLOAT_EQ(p.m_fHeightDelta, p.m_fWidthDelta); EXPECT_FLOAT_EQ(p.m_fWidthDelta, 2.0f); }},
        {"negative rotation", [](ParticleEmitter* e) { e->m_fRotation = -1.0f; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fRotation, 0.0f); }},
        {"texture start past 1", [](ParticleEmitter* e) { e->m_fTexAniStartPos = 1.25f; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fTexAniPos, 0.25f); }},
        {"negative texture start", [](ParticleEmitter* e) { e->m_fTexAniStartPos = -0.25f; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fTexAniPos, 0.75f); }},
        {"no width evolution", [](ParticleEmitter* e) { e->m_fEndWidth = 3.0f; e->m_bWidthEvolution = false; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fWidthDelta, 0.0f); }},
        {"lifetime 0 leaves the deltas at 0", [](ParticleEmitter* e) { e->m_fTTL = 0.0f; e->m_fEndWidth = 3.0f; },
         [](const Particle& p) { EXPECT_FLOAT_EQ(p.m_fWidthDelta, 0.0f); EXPECT_TRUE(std::isfinite(p.m_ColourDelta.r)); }},
        {"straight up by default", [](ParticleEmitter*) {},
         [](const Particle& p) { EXPECT_NEAR(p.m_vDirection.y, 1.0f, 1e-6f); }},
    };
    for (const Case& c : cases) {
        ParticleEmitter_Point* const fresh = ParticleEmitter_Point::create();
        c.setup(fresh);
        fresh->initParticle(&particle);
        SCOPED_TRACE(c.what);
        c.check(particle);
        fresh->Release();
    }
    emitter->Release();
}

TEST(ParticleSystem3DTest, ABoxEmitterSpreadsAlongItsLocalAxes)
{
    ParticleEmitter_Box* const box = ParticleEmitter_Box::create();
    box->setBoxWidth(0.0f);
    box->setBoxHeight(0.0f);
    box->setBoxDepth(2.0f); // the local Y axis
    Particle particle(nullptr);
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 200; ++i) {
        box->initParticle(&particle);
        EXPECT_FLOAT_EQ(particle.m_vPosition.x, 0.0f);
        EXPECT_FLOAT_EQ(particle.m_vPosition.z, 0.0f);
        lowest = std::min(lowest, particle.m_vPosition.y);
        highest = std::max(highest, particle.m_vPosition.y);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
    box->Release();
}

TEST(ParticleSystem3DTest, TextureAnimationWrapsWhenLooped)
{
    struct Case
    {
        float start, speed, dt;
        bool looped;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 1.5f, 0.5f, true, 0.25f}, {0.25f, -1.0f, 0.5f, true, 0.75f},
        {0.5f, 1.5f, 0.5f, false, 1.25f}, {0.5f, 1e-7f, 10.0f, true, 0.5f}, // below 1e-6: no change
    };
    for (const Case& c : cases) {
        Particle particle(nullptr);
        particle.m_fTexAniPos = c.start;
        particle.m_fTexAniSpeed = c.speed;
        particle.m_bTexAniLooped = c.looped;
        particle.advanceTexture(c.dt);
        EXPECT_NEAR(particle.m_fTexAniPos, c.expected, 1e-6f) << c.start << " + " << c.speed << " x " << c.dt;
    }
}

TEST(ParticleSystem3DTest, AColourAffectorFreezesTheChannelsItOwns)
{
    for (const bool useAlpha : {true, false}) {
        Effect effect;
        effect.system->m_StepLength = 0.25f;
        ParticleEmitter* const emitter = effect.addEmitter(4.0f);
        emitter->m_fTTL = 1.0f;
        emitter->m_EndColourRangeStart = emitter->m_EndColourRangeEnd = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
        ParticleAffector_Color* const colour = ParticleAffector_Color::create();
        colour->m_bUseRGB = false;
        colour->m_bUseAlpha = useAlpha;
        effect.system->addComponent(colour);
        EXPECT_EQ(effect.system->findColourAffector(), colour);
        effect.system->tick(0.5f); // the first particle moved one step
        const Math::ColourValue c = effect.first()->m_Colour;
        EXPECT_NEAR(c.r, 0.75f, 1e-5f) << useAlpha;
        EXPECT_NEAR(c.a, useAlpha ? 1.0f : 0.75f, 1e-5f) << useAlpha;
    }
}

TEST(ParticleSystem3DTest, AccelerationAndResistanceChangeTheVelocity)
{
    Effect effect;
    effect.system->m_StepLength = 0.5f;
    ParticleEmitter* const emitter = effect.addEmitter(2.0f);
    emitter->m_fSpeed = 1.0f; // straight up
    ParticleAffector_FixedAcceleration* const gravity = ParticleAffector_FixedAcceleration::create();
    gravity->m_vAcceleration = Vector3(0.0f, -4.0f, 0.0f);
    effect.system->addComponent(gravity);
    effect.system->tick(0.5f); // emitted
    effect.system->tick(0.5f); // up 1 - 4 x 0.5: falls at 1
    EXPECT_NEAR(effect.first()->m_fSpeed, 1.0f, 1e-5f);
    EXPECT_NEAR(effect.first()->m_vDirection.y, -1.0f, 1e-5f);

    gravity->setEnabled(false);
    ParticleAffector_Resistance* const drag = ParticleAffector_Resistance::create();
    drag->m_fFactor = 1.0f;
    effect.system->addComponent(drag);
    effect.system->tick(0.5f);
    EXPECT_NEAR(effect.first()->m_fSpeed, 0.5f, 1e-5f);
    EXPECT_EQ(effect.system->getAffectorCount(), 2u);
    effect.system->removeAffector(drag, true);
    EXPECT_EQ(effect.system->getAffectorCount(), 1u);
}

TEST(ParticleSystem3DTest, ResetReturnsEveryParticleAndRestartsEmission)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    effect.addEmitter(4.0f);
    effect.system->tick(1.0f);
    EXPECT_EQ(effect.system->getActiveCount(), 4u);
    effect.system->resetSystem();
    EXPECT_EQ(effect.system->getActiveCount(), 0u);
    EXPECT_EQ(effect.system->getFreeParticles().size(), 10u);
    EXPECT_FLOAT_EQ(effect.system->getAccumulator(), 0.0f);
}

TEST(ParticleSystem3DTest, TheRendererMirrorsLiveParticlesIntoItsGroup)
{
    Effect effect;
    effect.system->m_StepLength = 0.25f;
    ParticleRenderer_Billboard* const renderer = effect.addRenderer();
    BillboardGroup* const group = renderer->getBillboardGroup();
    ParticleEmitter* const emitter = effect.addEmitter(4.0f);
    emitter->m_ColourRangeStart = emitter->m_ColourRangeEnd = Math::ColourValue(1.0f, 0.5f, 0.25f, 1.0f);
    emitter->m_EndColourRangeStart = emitter->m_EndColourRangeEnd = emitter->m_ColourRangeStart;
    emitter->m_fTexAniStartPos = 0.5f;
    emitter->m_nTileIndex = 3;
    effect.system->tick(1.0f); // four particles
    ASSERT_EQ(effect.system->getActiveCount(), 4u);
    EXPECT_EQ(group->getActiveCount(), 4u);
    EXPECT_EQ(renderer->getBillboardNode()->getParentNode(), effect.node);
    EXPECT_GE(group->getPoolSize(), 10u);
    EXPECT_FLOAT_EQ(group->m_fDefaultWidth, 0.1f);
    EXPECT_FLOAT_EQ(group->m_fDefaultHeight, 0.1f);

    const Billboard* const billboard = group->getActiveBillboards().front();
    EXPECT_EQ(billboard->m_vPosition, effect.first()->m_vPosition);
    EXPECT_EQ(billboard->getColor(Billboard::RIGHT_BOTTOM), Math::ColourValue(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(billboard->m_bOwnSize);
    EXPECT_EQ(billboard->getTileIndex(), 3u);
    EXPECT_FLOAT_EQ(billboard->m_fPhase, 0.5f);
    EXPECT_FLOAT_EQ(billboard->m_fPhaseSpeed, 0.0f);

    // Fewer particles: billboards go back to the pool; more: they come out again.
    effect.system->resetSystem();
    effect.system->tick(0.5f);
    EXPECT_EQ(group->getActiveCount(), 2u);
    effect.system->tick(1.0f);
    EXPECT_EQ(group->getActiveCount(), 6u);

    effect.system->setVisible(false);
    EXPECT_FALSE(group->isVisible());
    effect.system->setVisible(true);
    EXPECT_TRUE(group->isVisible());

    effect.node->detachObject();
    EXPECT_EQ(renderer->getBillboardNode()->getParentNode(), nullptr);
    effect.system->Release();
}

TEST(ParticleSystem3DTest, ANewRendererReplacesTheOldOne)
{
    Effect effect;
    ParticleRenderer_Billboard* const first = effect.addRenderer();
    effect.system->tick(0.01f);
    EXPECT_EQ(first->getBillboardNode()->getParentNode(), effect.node);
    ParticleRenderer_Billboard* const second = effect.addRenderer();
    EXPECT_EQ(effect.system->getRenderer(), second);
    EXPECT_EQ(effect.node->getChildNodes().size(), 1u); // the first one's node left with it
    effect.system->tick(0.01f);
    EXPECT_EQ(second->getBillboardNode()->getParentNode(), effect.node);
}

TEST(ParticleSystem3DTest, TheClassesAreRegisteredWithTheirKeys)
{
    struct Case
    {
        const char* name;
        const char* parent;
        const char* key;
    };
    const Case cases[] = {
        {"Core.ParticleSystem", "Core.GeomEntity", "Quota"},
        {"Core.ParticleEmitter_Point", "Core.ParticleEmitter", "EmisstionRate"},
        {"Core.ParticleEmitter_Box", "Core.ParticleEmitter", "BoxDepth"},
        {"Core.ParticleAffector_Color", "Core.ParticleAffector", "UseAlpha"},
        {"Core.ParticleAffector_FixedAcceleration", "Core.ParticleAffector", "Acceleration"},
        {"Core.ParticleAffector_Resistance", "Core.ParticleAffector", "Factor"},
        {"Core.ParticleRenderer_Billboard", "Core.ParticleRenderer", "TextureMap"},
    };
    ParticleSystem* const system = ParticleSystem::create();
    ParticleEmitter_Point* const point = ParticleEmitter_Point::create();
    ParticleEmitter_Box* const box = ParticleEmitter_Box::create();
    ParticleAffector_Color* const colour = ParticleAffector_Color::create();
    ParticleAffector_FixedAcceleration* const acceleration = ParticleAffector_FixedAcceleration::create();
    ParticleAffector_Resistance* const resistance = ParticleAffector_Resistance::create();
    ParticleRenderer_Billboard* const renderer = ParticleRenderer_Billboard::create();
    const CU::Component* const objects[] = {system, point, box, colour, acceleration, resistance, renderer};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(objects[i]->isClass(cases[i].name));
        EXPECT_TRUE(objects[i]->isKindOf(cases[i].parent));
        EXPECT_NE(objects[i]->getClass()->findProperty(cases[i].key), nullptr);
    }
    system->Release();
    point->Release();
    box->Release();
    colour->Release();
    acceleration->Release();
    resistance->Release();
    renderer->Release();
}

TEST(ParticleSystem3DTest, RenamingToASiblingsNameFails)
{
    Effect effect;
    ParticleEmitter* const a = effect.addEmitter(1.0f);
    ParticleEmitter* const b = effect.addEmitter(1.0f);
    EXPECT_TRUE(a->setName(Utils::String("smoke")));
    EXPECT_TRUE(b->setName(Utils::String("fire")));
    EXPECT_FALSE(b->setName(Utils::String("smoke")));
    EXPECT_EQ(b->getName(), "fire");
}

} // namespace
