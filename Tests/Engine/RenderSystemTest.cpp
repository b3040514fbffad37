#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Render/core_RenderPass.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_SceneManager.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderFixture.h"
#include "SizedContext.h"
#include "StubDirector.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

using namespace RenderTest;

namespace {

// A render context that reports a settable design size and raises resizes.
class FakeContext : public SceneFixtures::SizedContext
{
public:
    FakeContext() : SizedContext(Utils::Dim<int>(1136, 640)) {}

    Utils::Dim<int> GetSurfaceSize() override { return Utils::Dim<int>(320, 480); }

    // The design size changes and listeners hear of it.
    void RaiseResize(int width, int height)
    {
        m_Parameters.WindowSize = Utils::Dim<int>(width, height);
        Rd::ResizeEventArgs resize(width, height);
        ProcessEvent(&resize);
    }
};

class RecordingPass : public Core::RenderPass
{
public:
    explicit RecordingPass(std::vector<std::string>& journal, bool persistent = false)
        : m_Journal(journal), m_bPersistent(persistent)
    {
    }
    void Render(Core::RenderSystem*) override { m_Journal.push_back("render"); }
    void OnRemoved(Core::RenderSystem*) override { m_Journal.push_back("removed"); }
    bool IsPersistent() const override { return m_bPersistent; }

private:
    std::vector<std::string>& m_Journal;
    bool m_bPersistent;
};

class RecordingListener : public Core::RenderSystem::FrameListener
{
public:
    void FrameStarted() override { m_Journal.push_back("started"); }
    void FrameEnded() override { m_Journal.push_back("ended"); }
    std::vector<std::string> m_Journal;
};

class RenderSystemTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        LoadLibrary({{"shaders/es_shaderlib.xml", "<lib/>"}});
    }
    void TearDown() override
    {
        Core::__PTR_GLOBAL->pDirector = nullptr;
        Core::__PTR_GLOBAL->pUICamera = nullptr;
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        RenderFixture::TearDown();
    }
};

TEST_F(RenderSystemTest, AFrameBeginsClearsToTheViewsColourAndEnds)
{
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    system->SetRenderContext(context);
    EXPECT_EQ(0u, system->InitDefault());
    system->GetViewSettings()->SetClearColour(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    RecordingListener listener;
    system->AddFrameListener(&listener);

    ASSERT_EQ(0u, system->BeginRender());
    EXPECT_TRUE(system->IsBegun());
    EXPECT_EQ(system.get(), Core::RenderSystem::GetCurrent());
    system->Render();
    EXPECT_EQ(0u, system->EndRender());
    const unsigned pixel = m_pHeadless->ReadPixel(4, 4);
    EXPECT_TRUE(RenderTest::Near(pixel, 0, 255, 0, 255)) << Rgba(pixel);

    EXPECT_EQ((std::vector<std::string>{"started", "ended"}), listener.m_Journal);
    // The default pass set the frame: "lighting", and no light means black from above.
    EXPECT_EQ("lighting", m_pPipeline->GetTechniqueName());
    EXPECT_EQ(Math::Vector3(0.0f, 1.0f, 0.0f), m_pPipeline->GetLightDirection());
    EXPECT_EQ(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f), m_pPipeline->GetLightColour());
    EXPECT_EQ(system->GetCamera(), m_pPipeline->GetCamera());
    // The view camera follows the view: 8 x 8 pixels.
    EXPECT_EQ(8.0f, system->GetCamera()->getOrthoHeight());
    EXPECT_EQ(1.0f, system->GetCamera()->getAspectRatio());
}

TEST_F(RenderSystemTest, WithoutAViewTheFrameIsSkipped)
{
    Utils::RefPtr<Core::RenderSystem> other(Core::RenderSystem::Create());
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    other->SetRenderContext(context);
    other->InitDefault();
    ASSERT_EQ(0u, other->BeginRender());
    other->EndRender();

    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    system->SetRenderContext(nullptr);
    system->SetRenderTarget(nullptr);
    EXPECT_EQ(31u, system->BeginRender());
    EXPECT_FALSE(system->IsBegun());
    EXPECT_EQ(31u, system->EndRender());
    EXPECT_EQ(other.get(), Core::RenderSystem::GetCurrent());
}

TEST_F(RenderSystemTest, AResizeReachesTheCameraAndOnlyTheMainSystemMovesTheUICamera)
{
    FakeContext* context = new FakeContext();
    context->AddRef(); // one for the test, one taken over by the view
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    system->SetRenderContext(context);
    system->InitDefault();
    Core::Camera* camera = system->GetCamera();
    ASSERT_EQ(system->GetSceneManager()->getCamera(), camera);
    // The camera is fitted to the view when a frame begins.
    ASSERT_EQ(0u, system->BeginRender());
    system->EndRender();
    EXPECT_EQ(640.0f, camera->getOrthoHeight());
    EXPECT_FLOAT_EQ(1136.0f / 640.0f, camera->getAspectRatio());

    Utils::RefPtr<Core::Camera> uiCamera(
        Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, Utils::String("UICAMERA")));
    uiCamera->setOrthoHeight(100.0f);
    Core::__PTR_GLOBAL->pUICamera = uiCamera.get();
    {
        TestSupport::LogCapture log;
        context->RaiseResize(480, 320);
        EXPECT_TRUE(log.has("RenderSystem::OnWindowResized [480 320]."));
    }
    EXPECT_EQ(320.0f, camera->getOrthoHeight());
    EXPECT_FLOAT_EQ(1.5f, camera->getAspectRatio());
    EXPECT_EQ(100.0f, uiCamera->getOrthoHeight()); // not the main system

    {
        StubDirector director(system.get());
        EXPECT_TRUE(system->IsMain());
        context->RaiseResize(300, 200);
        EXPECT_EQ(200.0f, uiCamera->getOrthoHeight());
        EXPECT_FLOAT_EQ(1.5f, uiCamera->getAspectRatio());
        EXPECT_EQ(director.m_nResized, 1) << "the director hears it after the camera";

        // ResizeView goes through the context; (0, 0) asks for the surface.
        system->ResizeView(Utils::Dim<u32>(0, 0));
        EXPECT_EQ(Utils::Dim<int>(320, 480), system->GetViewSettings()->GetSize());
    }
    system.detach()->Release(); // unregisters from the context
    Rd::ResizeEventArgs late(1, 1);
    context->ProcessEvent(&late);
    context->Release();
}

TEST_F(RenderSystemTest, ASceneResetDropsPassesThatAreNotPersistent)
{
    std::vector<std::string> journal;
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    system->SetRenderContext(context);
    system->InitDefault();
    system->AddRenderPass(new RecordingPass(journal));
    system->AddRenderPass(new RecordingPass(journal, true));
    ASSERT_EQ(3u, system->GetRenderPasses().size());
    Core::Camera* sceneCamera = system->GetSceneManager()->getCamera();
    Utils::RefPtr<Core::Camera> other(
        Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, Utils::String("other")));
    system->SetCamera(other.get());

    system->ResetScene();
    EXPECT_EQ((std::vector<std::string>{"removed"}), journal);
    ASSERT_EQ(2u, system->GetRenderPasses().size());
    EXPECT_TRUE(system->GetRenderPasses()[0]->IsPersistent());
    EXPECT_EQ(sceneCamera, system->GetCamera());

    journal.clear();
    system->BeginRender();
    system->Render();
    system->EndRender();
    EXPECT_EQ((std::vector<std::string>{"render"}), journal);
    system.detach()->Release();
    EXPECT_EQ((std::vector<std::string>{"render", "removed"}), journal);
}

TEST_F(RenderSystemTest, ASceneCameraNamedCameraDefaultIsTheViewsCamera)
{
    Core::SceneManager* scene = Core::SceneManager::create();
    Core::Camera* named = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, scene->getRootNode(),
                                               Utils::String("Camera.Default"));
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AddRef();
    system->SetRenderContext(context);
    system->SetSceneManager(scene);
    EXPECT_EQ(named, system->GetCamera());
    system->SetSceneManager(scene); // the same scene: nothing changes, nothing released
    EXPECT_EQ(scene, system->GetSceneManager());

    // A plain node of that name is not a camera: the scene's own is used.
    Core::SceneManager* second = Core::SceneManager::create();
    Core::Node::create(second->getRootNode(), Utils::String("Camera.Default"));
    system->SetSceneManager(second);
    EXPECT_EQ(second->getCamera(), system->GetCamera());
}

TEST_F(RenderSystemTest, FrameListenersAreIndexedAndAnIndexOutsideAsserts)
{
    Utils::RefPtr<Core::RenderSystem> system(Core::RenderSystem::Create());
    RecordingListener first, second;
    system->AddFrameListener(&first);
    system->AddFrameListener(&second);
    system->AddFrameListener(&first);
    EXPECT_EQ(2u, system->GetFrameListenerCount());
    EXPECT_EQ(&second, system->GetFrameListener(1));
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(nullptr, system->GetFrameListener(2));
    EXPECT_TRUE(asserts.saw("Idx < m_pListeners.size()"));
    system->RemoveFrameListener(&first);
    EXPECT_EQ(&second, system->GetFrameListener(0));
}

} // namespace

namespace {

TEST(RootRenderSystems, TheRootListsWhatItCreatesAndRefusesStrangers)
{
    Core::Root* root = Core::Root::getInstance();
    Core::RenderSystem* system = root->CreateRenderSystem();
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(1u, system->GetRefCount());
    EXPECT_EQ(1u, std::count(root->GetRenderSystems().begin(), root->GetRenderSystems().end(), system));
    Utils::RefPtr<Core::RenderSystem> stranger(Core::RenderSystem::Create());
    EXPECT_EQ(31u, root->DestroyRenderSystem(stranger.get()));
    EXPECT_EQ(0u, root->DestroyRenderSystem(system));
    EXPECT_EQ(0u, std::count(root->GetRenderSystems().begin(), root->GetRenderSystems().end(), system));
}

} // namespace
