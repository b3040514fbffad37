// The background blur of the window manager on the main render system's chain.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Render/core_PostEffect.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "PostFxFixture.h"
#include "RenderDevice/rd_RenderContext.h"
#include "StubDirector.h"

namespace {

class ManagerBlur : public PostFxTest::PostFxFixture
{
protected:
    void SetUp() override
    {
        PostFxFixture::SetUp();
        if (HasFatalFailure())
            return;
        Core::RegisterEngineClasses();
        m_pSystem = Core::RenderSystem::Create();
        Rd::RenderContext* const context = m_pHeadless->GetContext();
        context->AddRef();
        m_pSystem->SetRenderContext(context);
        m_pDirector.reset(new RenderTest::StubDirector(m_pSystem));
        m_pChain = m_pSystem->GetPostProcess();
        m_pManager = Core::FuiManager::Create();
    }
    void TearDown() override
    {
        Utils::SafeRelease(m_pManager);
        Core::HandlersMgr::getInstance()->Dispatch();
        m_pDirector.reset();
        Utils::SafeRelease(m_pSystem);
        PostFxFixture::TearDown();
    }

    Core::FuiWindow* AddWindow(const char* name, bool bBlur)
    {
        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(10.0f, 10.0f));
        window->SetTopWindowBlur(bBlur);
        m_pManager->AddWindow(window);
        return window;
    }
    Utils::String Spread() const
    {
        const Core::PostEffect* const blur = m_pChain->FindEffect(Utils::String("pe_blur"));
        return blur ? blur->GetParameter(Utils::String("BlurSpread")) : Utils::String("none");
    }

    std::unique_ptr<RenderTest::StubDirector> m_pDirector;
    Core::RenderSystem* m_pSystem = nullptr;
    Core::PostProcess* m_pChain = nullptr;
    Core::FuiManager* m_pManager = nullptr;
};

TEST_F(ManagerBlur, StartsAtFullSpreadFadesOutAndPutsTheChainBack)
{
    ASSERT_NE(m_pChain, nullptr);
    AddWindow("plain", false);
    Core::FuiWindow* const blurring = AddWindow("blurring", true);
    m_pManager->ShowWindow(Utils::String("plain"), nullptr);
    m_pManager->Update(0.05f);
    EXPECT_FALSE(m_pManager->IsBlurActive());
    EXPECT_EQ(m_pChain->FindEffect(Utils::String("pe_blur")), nullptr);

    m_pManager->ShowWindow(Utils::String("blurring"), nullptr);
    m_pManager->Update(0.05f);
    EXPECT_TRUE(m_pManager->IsBlurActive());
    EXPECT_EQ(m_pManager->GetBlurTarget(), blurring);
    EXPECT_EQ(m_pChain->GetStage(), Core::FuiManager::STAGE_WINDOW_MANAGER);
    EXPECT_EQ(Spread(), Utils::String("0.600"));

    // Post-processing off (a scene transition): nothing moves.
    Core::__PTR_GLOBAL->bNoTransition = 0;
    m_pManager->HideWindow(Utils::String("blurring"), Utils::String());
    Core::HandlersMgr::getInstance()->Dispatch(); // the close completes
    m_pManager->Update(0.05f);
    EXPECT_FLOAT_EQ(m_pManager->GetBlurSpread(), 0.6f);
    Core::__PTR_GLOBAL->bNoTransition = 1;

    m_pManager->Update(0.05f);
    EXPECT_TRUE(m_pManager->IsBlurActive());
    EXPECT_EQ(m_pManager->GetBlurTarget(), nullptr);
    EXPECT_EQ(Spread(), Utils::String("0.300"));
    m_pManager->Update(0.05f);
    EXPECT_FALSE(m_pManager->IsBlurActive());
    EXPECT_EQ(m_pChain->FindEffect(Utils::String("pe_blur")), nullptr);
    EXPECT_EQ(m_pChain->GetStage(), u32(Core::PostProcess::STAGE_RENDER_SYSTEM));
}

} // namespace
