#include <gtest/gtest.h>

#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "PostFxFixture.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"

using namespace PostFxTest;

namespace {

class RenderToTextureTest : public PostFxFixture
{
protected:
    Core::RenderToTexture2D* MakeTarget(int side)
    {
        Core::RenderToTexture2D* target =
            Core::RenderToTexture2D::Create(Utils::Dim<int>(side, side), Rd::SFMT_RGBA8U);
        HalfWhitePass* pass = new HalfWhitePass();
        target->GetRenderSystem()->AddRenderPass(pass);
        return target;
    }

    // Draws the target's texture over the whole screen, as a visual showing it would.
    void ShowOnScreen(Core::RenderToTexture2D* target)
    {
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR);
        Rd::GpuEffect* effect = Core::ResourceCache::getInstance()->GetGpuEffect(Utils::String("shaders/gl_pe_blit.shader"));
        ASSERT_NE(nullptr, effect);
        Rd::Technique* blit = effect->GetTechnique("blit");
        ASSERT_NE(nullptr, blit);
        Rd::RASTERIZER_DESC noCulling;
        noCulling.CullMode = Rd::CULL_NONE;
        m_pDevice->SetRasterizerState(&noCulling);
        Rd::DEPTH_STENCIL_DESC noDepth;
        noDepth.DepthEnable = false;
        m_pDevice->SetDepthStencilState(&noDepth);
        blit->Apply();
        Rd::Texture* texture = target->GetRenderBufferObject()->getRT(0)->GetTexture();
        blit->GetVariable("u_sourceMap")->SetTexture(texture);
        Core::ScreenQuad::getInstance()->Draw();
        texture->Release();
    }
};

TEST_F(RenderToTextureTest, ATargetResizedDownAndBackKeepsThePoolSoundAndShowsItsContent)
{
    Core::ResourceCache* cache = Core::ResourceCache::getInstance();
    Core::RenderToTexture2D* target = MakeTarget(64);
    Rd::RenderBufferObject* object = target->GetRenderBufferObject();
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(64u, object->getWidth());
    EXPECT_EQ(1u, cache->GetDepthStencilPoolSize());
    // One reference for the target, one for its object.
    EXPECT_EQ(2u, target->GetDepthStencilView()->GetRefCount());
    EXPECT_EQ(Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f),
              target->GetRenderSystem()->GetViewSettings()->GetClearColour());

    // The same size keeps everything.
    Rd::DepthStencilView* depthStencil = target->GetDepthStencilView();
    target->Resize(Utils::Dim<int>(64, 64));
    EXPECT_EQ(object, target->GetRenderBufferObject());
    EXPECT_EQ(depthStencil, target->GetDepthStencilView());

    for (const int side : {32, 64}) {
        target->Resize(Utils::Dim<int>(side, side));
        object = target->GetRenderBufferObject();
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(u32(side), object->getWidth());
        EXPECT_EQ(Rd::SFMT_RGBA8U, object->getRT(0)->GetDesc().m_RTFormat);
        // The old view left the pool with its last reference.
        EXPECT_EQ(1u, cache->GetDepthStencilPoolSize()) << side;
        EXPECT_EQ(2u, target->GetDepthStencilView()->GetRefCount());
        EXPECT_EQ(Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f),
                  target->GetRenderSystem()->GetViewSettings()->GetClearColour());

        Core::RenderToTexture2D::RenderAll();
        EXPECT_EQ(0u, m_pDevice->GetRenderTargetDepth());
        ShowOnScreen(target);
        const unsigned left = m_pHeadless->ReadPixel(4, SURFACE / 2);
        const unsigned right = m_pHeadless->ReadPixel(SURFACE - 5, SURFACE / 2);
        EXPECT_EQ(0xFFFFFFFFu, left) << std::hex << left << " at " << std::dec << side;
        EXPECT_EQ(0xFF000000u, right) << std::hex << right << " at " << std::dec << side;
    }

    target->Release();
    EXPECT_EQ(0u, cache->GetDepthStencilPoolSize());
    EXPECT_TRUE(Core::RenderToTexture2D::GetAll().empty());
    EXPECT_TRUE(Core::Root::getInstance()->GetRenderSystems().empty());
}

TEST_F(RenderToTextureTest, TargetsOfOneSizeShareADepthStencilViewAndDisabledOnesAreSkipped)
{
    Core::ResourceCache* cache = Core::ResourceCache::getInstance();
    Core::RenderToTexture2D* first = MakeTarget(16);
    Core::RenderToTexture2D* second = MakeTarget(16);
    EXPECT_EQ(first->GetDepthStencilView(), second->GetDepthStencilView());
    EXPECT_EQ(1u, cache->GetDepthStencilPoolSize());
    ASSERT_EQ(2u, Core::RenderToTexture2D::GetAll().size());
    EXPECT_EQ(first, Core::RenderToTexture2D::GetAll()[0]);

    Core::RenderSystem* before = Core::Root::getInstance()->CreateRenderSystem();
    Core::__PTR_GLOBAL->pCurrentRenderSystem = before;
    second->SetEnabled(false);
    Core::RenderToTexture2D::RenderAll();
    EXPECT_EQ(before, Core::RenderSystem::GetCurrent());
    EXPECT_TRUE(first->GetRenderSystem()->IsBegun());
    EXPECT_FALSE(second->GetRenderSystem()->IsBegun());

    first->Release();
    EXPECT_EQ(1u, cache->GetDepthStencilPoolSize());
    second->Release();
    EXPECT_EQ(0u, cache->GetDepthStencilPoolSize());
    Core::Root::getInstance()->DestroyRenderSystem(before);
}

} // namespace
