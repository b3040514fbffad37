// The billboard renderer feeds its group the live particles instead of copying
// them into billboards: a draw from the particles must write the very bytes a
// draw from records filled with them writes, for every billboard type, sorted
// or not, and the records must read as copies whenever someone reaches them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_Billboard.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/util_Random.h"

using namespace Core;
using Math::Vector3;

namespace {

// Short-lived, spinning, tiled and animated particles thrown off a turned
// node, so that every field a billboard draws varies and particles die and
// are replaced between frames.
struct FeedEffect
{
    Node* node = Node::create(nullptr, Utils::String("FeedEffect"), Vector3(1.0f, 2.0f, -6.0f),
                              Math::Quaternion(0.7f, Vector3(0.0f, 1.0f, 0.0f)));
    ParticleSystem* system = ParticleSystem::create();
    ParticleRenderer_Billboard* renderer = ParticleRenderer_Billboard::create();
    BillboardGroup* group = nullptr;

    FeedEffect(u32 type, bool sort)
    {
        Utils::Random::Seed(11);
        node->attachObject(system); // the node takes the reference
        system->setQuota(40);
        ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
        emitter->m_fEmissionRate = 300.0f;
        emitter->m_fDurationTime = 1000.0f;
        emitter->m_fTTL = 0.2f;
        emitter->m_fTTLVariance = 0.1f;
        emitter->m_fSpeed = 2.0f;
        emitter->m_fSpeedVariance = 0.5f;
        emitter->m_fYawVariance = 0.5f;
        emitter->m_fPitchVariance = 0.5f;
        emitter->m_fWidth = 0.3f;
        emitter->m_fWidthVariance = 0.1f;
        emitter->m_fHeight = 0.2f;
        emitter->m_fHeightVariance = 0.05f;
        emitter->m_fRotation = 0.0f;
        emitter->m_fRotationVariance = Math::PI;
        emitter->m_fRotationSpeed = 2.0f;
        emitter->m_fRotationSpeedVariance = 1.0f;
        emitter->m_nTileIndex = 1;
        emitter->m_nTileIndexVariance = 3;
        emitter->m_fTexAniSpeed = 1.5f;
        emitter->m_fTexAniStartPosVariance = 0.5f;
        emitter->m_ColourRangeStart = Math::ColourValue(1.0f, 0.8f, 0.2f, 1.0f);
        emitter->m_ColourRangeEnd = Math::ColourValue(0.2f, 0.4f, 1.0f, 0.5f);
        emitter->m_EndColourRangeStart = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
        emitter->restart();
        system->addComponent(emitter);
        ParticleAffector_FixedAcceleration* const gravity = ParticleAffector_FixedAcceleration::create();
        gravity->m_vAcceleration = Vector3(0.0f, -3.0f, 0.0f);
        gravity->m_fOrthoAcceleration = 0.5f;
        system->addComponent(gravity);
        system->setRenderer(renderer);
        renderer->setBillboardType(type);
        renderer->setSortEnabled(sort);
        renderer->setTileRowCount(2);
        renderer->setTileColCount(2);
        renderer->setCommonDirection(Vector3(0.0f, 0.6f, 0.8f));
        group = renderer->getBillboardGroup();
    }
    ~FeedEffect() { node->Release(); }

    // A draw request (which sorts when asked to), then its vertices read back.
    std::vector<u8> draw() const
    {
        group->updateGeometry();
        std::vector<u8> bytes(size_t(group->getActiveCount()) * BillboardGroupRenderable::BILLBOARD_BYTES);
        group->writeVertices(bytes.data());
        return bytes;
    }
};

struct FeedCase
{
    u32 type;
    bool sort;
};

const FeedCase FEED_CASES[] = {
    {BillboardGroup::BBT_COMMON, false},
    {BillboardGroup::BBT_COMMON, true},
    {BillboardGroup::BBT_ORIENTED_COMMON, false},
    {BillboardGroup::BBT_ORIENTED_SELF, true},
    {BillboardGroup::BBT_PERPENDICULAR_COMMON, true},
    {BillboardGroup::BBT_PERPENDICULAR_SELF, false},
};

TEST(ParticleBillboardFeedTest, DrawingFromTheParticlesWritesWhatTheirCopiesWrite)
{
    for (const FeedCase& test : FEED_CASES) {
        FeedEffect effect(test.type, test.sort);
        // The "self" types turn about each record's own axes, which the feed
        // leaves with the records: give every record axes of its own.
        Vector3 direction(0.3f, 0.9f, 0.1f);
        for (u32 i = 0; i < effect.group->getPoolSize(); ++i) {
            Billboard* const record = effect.group->getPoolBillboard(i);
            record->m_vDirection = direction.normalisedCopy();
            record->m_vUp = Vector3(0.0f, 0.0f, 1.0f).crossProduct(record->m_vDirection).normalisedCopy();
            direction.x += 0.1f;
        }
        for (int frame = 0; frame < 12; ++frame) {
            effect.system->tick(1.0f / 60.0f);
            ASSERT_EQ(effect.group->getFeed(), effect.system);
            ASSERT_GT(effect.group->getActiveCount(), 0u);
            ASSERT_EQ(effect.group->getActiveCount(), effect.system->getActiveCount());
            const std::vector<u8> fed = effect.draw();
            // A second view drawn before the next tick sorts what the first left.
            const std::vector<u8> fedAgain = effect.draw();
            effect.group->getActiveBillboards(); // the records are filled and drawn from now on
            ASSERT_EQ(effect.group->getFeed(), nullptr);
            const std::vector<u8> copied = effect.draw();
            EXPECT_TRUE(fed == copied) << "type " << test.type << " sort " << test.sort << " frame " << frame;
            EXPECT_TRUE(fedAgain == copied) << "type " << test.type << " sort " << test.sort << " frame " << frame;
        }
    }
}

TEST(ParticleBillboardFeedTest, RecordsReadAsCopiesOfTheParticlesInDrawOrder)
{
    FeedEffect effect(BillboardGroup::BBT_COMMON, true);
    effect.system->tick(0.1f);
    effect.draw(); // sorts: farthest from the camera first
    const ParticleSystem::ParticleList particles = effect.system->getActiveParticles();
    const BillboardGroup::BillboardList records = effect.group->getActiveBillboards();
    ASSERT_EQ(records.size(), particles.size());
    std::vector<const Particle*> unmatched(particles.begin(), particles.end());
    float farthest = 1e30f;
    for (const Billboard* record : records) {
        const float distance = record->m_vPosition.squaredDistance(effect.group->getCameraPosition());
        EXPECT_LE(distance, farthest);
        farthest = distance;
        // Exactly one particle for each record, with its fields.
        size_t match = unmatched.size();
        for (size_t i = 0; i < unmatched.size(); ++i)
            if (unmatched[i] && unmatched[i]->m_vPosition == record->m_vPosition)
                match = i;
        ASSERT_LT(match, unmatched.size());
        const Particle& particle = *unmatched[match];
        unmatched[match] = nullptr;
        EXPECT_EQ(record->getColor(Billboard::LEFT_TOP), particle.m_Colour);
        EXPECT_EQ(record->getColor(Billboard::RIGHT_BOTTOM), particle.m_Colour);
        EXPECT_TRUE(record->m_bOwnSize);
        EXPECT_EQ(record->m_fWidth, particle.m_fWidth);
        EXPECT_EQ(record->m_fHeight, particle.m_fHeight);
        EXPECT_TRUE(record->m_bOwnRotation);
        EXPECT_EQ(record->m_fRotation, particle.m_fRotation);
        EXPECT_EQ(record->getTileIndex(), particle.m_nTileIndex);
        EXPECT_EQ(record->m_fPhase, particle.m_fTexAniPos);
        EXPECT_EQ(record->m_fPhaseSpeed, 0.0f);
        EXPECT_EQ(record->m_bPhaseWrap, particle.m_bTexAniLooped);
    }
}

TEST(ParticleBillboardFeedTest, AResetBetweenTickAndDrawStillDrawsTheLastFrame)
{
    FeedEffect effect(BillboardGroup::BBT_COMMON, false);
    effect.system->tick(0.1f);
    const std::vector<u8> before = effect.draw();
    ASSERT_FALSE(before.empty());
    effect.system->resetSystem();
    EXPECT_EQ(effect.system->getActiveCount(), 0u);
    EXPECT_EQ(effect.group->getFeed(), nullptr);
    EXPECT_TRUE(effect.draw() == before);
    // The next tick feeds the group again, now with nothing live.
    effect.system->tick(0.001f);
    EXPECT_EQ(effect.group->getFeed(), effect.system);
    EXPECT_EQ(effect.group->getActiveCount(), 0u);
}

TEST(ParticleBillboardFeedTest, ARendererLeavingItsSystemKeepsTheLastFrame)
{
    FeedEffect effect(BillboardGroup::BBT_COMMON, false);
    effect.system->tick(0.1f);
    const std::vector<u8> before = effect.draw();
    effect.renderer->AddRef();
    effect.system->removeComponent(effect.renderer, true);
    EXPECT_EQ(effect.group->getFeed(), nullptr);
    EXPECT_TRUE(effect.draw() == before);
    effect.renderer->Release();
}

} // namespace
