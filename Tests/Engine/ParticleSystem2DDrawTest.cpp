#include <gtest/gtest.h>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Render2DFixture.h"

namespace {

using namespace Render2DTest;
using Core::ParticleSystem2D;

class ParticleSystem2DDrawTest : public Render2DFixture
{
protected:
    // Ten still particles of 8 x 8 pixels on the emitter at (32, 32), in the
    // particle colour, drawing the fixture's white texture.
    ParticleSystem2D* MakeBurst(const Math::ColourValue& particleColour)
    {
        ParticleSystem2D* const system = ParticleSystem2D::create(10);
        system->setImage(Core::TextureAtlas::getInstance()->CreateImage(m_pWhite, Utils::URect<int>()));
        system->setLife(100.0f);
        system->setStartSize(8.0f);
        system->setEndSize(-1.0f);
        system->setStartColor(particleColour);
        system->setEndColor(particleColour);
        system->setEmissionRate(100.0f);
        m_pEmitter = Attach("emitter", system, Math::Vector3(32.0f, 32.0f, 0.0f));
        for (int i = 0; i < 3; ++i)
            system->tick(0.05f);
        return system;
    }

    Core::Node* m_pEmitter = nullptr;
};

// The particle colour rides in the second vertex colour; the system colour in
// the first tints every particle.
TEST_F(ParticleSystem2DDrawTest, LiveParticlesDrawAsOneBatchTintedByTheSystemColour)
{
    struct Case
    {
        const char* name;
        Math::ColourValue particle;
        Math::ColourValue system;
        int r, g, b;
    };
    const Case cases[] = {
        {"red particles", Math::ColourValue(1, 0, 0, 1), Math::ColourValue(1, 1, 1, 1), 255, 0, 0},
        {"white particles, green system", Math::ColourValue(1, 1, 1, 1), Math::ColourValue(0, 1, 0, 1), 0, 255, 0},
        {"red particles, green system", Math::ColourValue(1, 0, 0, 1), Math::ColourValue(0, 1, 0, 1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem2D* const system = MakeBurst(c.particle);
        system->setColor(c.system);
        ASSERT_EQ(10u, system->getParticleCount());
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, 0);
        EXPECT_EQ(1u, EndFrame());
        EXPECT_TRUE(Near(Pixel(32, 32), c.r, c.g, c.b)) << Rgb(Pixel(32, 32));
        EXPECT_TRUE(Near(Pixel(29, 29), c.r, c.g, c.b)) << Rgb(Pixel(29, 29));
        EXPECT_TRUE(Near(Pixel(37, 32), 0, 0, 0)) << Rgb(Pixel(37, 32));
        EXPECT_TRUE(Near(Pixel(10, 10), 0, 0, 0)) << Rgb(Pixel(10, 10));
        m_pEmitter->detachFromParent();
        m_pEmitter->Release();
    }
}

// In world mode the particles stay where they were emitted when the emitter
// moves; following the node they go with it.
TEST_F(ParticleSystem2DDrawTest, WorldModeParticlesStayBehindAMovedEmitter)
{
    for (const bool bFollow : {false, true}) {
        SCOPED_TRACE(bFollow);
        ParticleSystem2D* const system = MakeBurst(Math::ColourValue(1, 1, 1, 1));
        system->setPositionsFollowNode(bFollow);
        system->setEmissionRate(0.0f);
        m_pEmitter->setPosition(Math::Vector3(16.0f, 16.0f, 0.0f));
        system->tick(0.01f);
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, 0);
        EndFrame();
        const int still = bFollow ? 0 : 255;
        EXPECT_TRUE(Near(Pixel(32, 32), still, still, still)) << Rgb(Pixel(32, 32));
        EXPECT_TRUE(Near(Pixel(16, 16), 255 - still, 255 - still, 255 - still)) << Rgb(Pixel(16, 16));
        m_pEmitter->detachFromParent();
        m_pEmitter->Release();
    }
}

TEST_F(ParticleSystem2DDrawTest, EveryQuadTakesTheWholeImageAndNewQuotasKeepIt)
{
    ParticleSystem2D* const system = Keep(ParticleSystem2D::create(2));
    Core::TextureAtlas::IMAGE* const image =
        Core::TextureAtlas::getInstance()->CreateImage(m_pWhite, Utils::URect<int>(1, 1, 3, 3));
    system->setImage(image);
    system->setQuota(3);
    const Core::Simple2D::Vertex* v = system->getVertices();
    for (u32 q = 0; q < 3; ++q) {
        EXPECT_FLOAT_EQ(image->m_UV[0], v[q * 4 + 0].u);
        EXPECT_FLOAT_EQ(image->m_UV[3], v[q * 4 + 0].v);
        EXPECT_FLOAT_EQ(image->m_UV[2], v[q * 4 + 3].u);
        EXPECT_FLOAT_EQ(image->m_UV[1], v[q * 4 + 3].v);
    }
    // The anchor is the emitter's: setting one moves nothing.
    system->setAnchorPoint(Math::Vector2(1.0f, 1.0f));
    EXPECT_EQ(0.0f, system->getAnchorPoint().x);
}

} // namespace
