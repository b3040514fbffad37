// The two map windows lead back to their scene's heads-up display, the stage
// map keeps taps on its picture, and the map camera's zoom animation.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_ProjectionVolume.h"
#include "Engine/Level/core_TiledMap.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Windows/voz_OrthoAnim1.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"
#include "WindowFixture.h"

namespace {

using WindowFixtures::Control;

class MapWindows : public WindowFixtures::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            if (std::string(keys[i].key) == "game~map" || std::string(keys[i].key) == "customs~map")
                RegisterKey(keys[i].key, keys[i].factory);
    }

    // The scene's heads-up displays, without delegates, under the map.
    void OpenDisplays()
    {
        OpenWindow("fixture", "MainWindow", {});
        OpenWindow("fixture", "game", {});
    }
};

TEST_F(MapWindows, TheBackdropAndBackShowTheirScenesDisplay)
{
    struct Case
    {
        const char* scene;
        const char* control;
        const char* shown;
    };
    const Case cases[] = {
        {"game", "#bg", "MainWindow"},
        {"game", "back", "MainWindow"},
        {"customs", "#bg", "game"},
        {"customs", "back", "game"},
    };
    OpenDisplays();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.control);
        Core::FuiWindow* const map = OpenWindow(c.scene, "map", {{"#bg", 20.0f, 20.0f}, {"back", 200.0f, 20.0f},
                                                                  {"#map", 100.0f, 300.0f}, {"bg", 0.0f, 0.0f, "#map"}});
        ASSERT_EQ("map", TopName());
        Tap(map, c.control);
        Frame();
        EXPECT_EQ(c.shown, TopName());
        Frame();
        Frame();
        EXPECT_EQ(nullptr, m_pScene->FindWindow(Utils::String("map"))) << "the map closed";
    }
}

TEST_F(MapWindows, ATapOnTheStageMapsPictureLeavesItOpen)
{
    OpenDisplays();
    Core::FuiWindow* const map = OpenWindow("customs", "map", {{"#bg", 20.0f, 20.0f}, {"back", 200.0f, 20.0f},
                                                               {"#map", 100.0f, 300.0f}, {"bg", 0.0f, 0.0f, "#map"}});
    TapAt(PointOn(map, "#map"));
    Frame();
    Frame();
    EXPECT_EQ("map", TopName());
}

TEST_F(MapWindows, AStageMapWithoutItsPictureSaysSoAndStillCloses)
{
    OpenDisplays();
    TestSupport::LogCapture log;
    Core::FuiWindow* const map = OpenWindow("customs", "map", {{"#bg", 20.0f, 20.0f}, {"back", 200.0f, 20.0f}});
    EXPECT_TRUE(log.contains("no picture"));
    Tap(map, "back");
    Frame();
    EXPECT_EQ("game", TopName());
}

TEST_F(MapWindows, TheMapWindowsFromTheirFilesLeadBackToTheirDisplays)
{
    struct Case
    {
        const char* scene;
        const char* display;
    };
    for (const Case& c : {Case{"game", "MainWindow"}, Case{"customs", "game"}}) {
        SCOPED_TRACE(c.scene);
        OpenScene(c.scene);
        if (std::string(c.display) != Core::FuiWindow::MAIN_WINDOW) {
            m_pScene->PushWindow(Utils::String(c.display));
            Frame();
        }
        m_pScene->PushWindow(Utils::String("map"));
        Frame();
        Core::FuiWindow* const map = Window("map");
        ASSERT_NE(nullptr, map);
        if (std::string(c.scene) == "customs") {
            TapAt(PointOn(map, "#map"));
            Frame();
            Frame();
            EXPECT_EQ("map", TopName()) << "the picture keeps the tap";
        }
        Tap(map, "back");
        Frame();
        EXPECT_EQ(c.display, TopName());
    }
}

// ---- the map camera's zoom ----------------------------------------------------------------

class MapZoom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::AnimationMgr::getInstance()->Update(0.0f); // whatever an earlier test left
        m_pCamera = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, Utils::String("camera"));
    }
    void TearDown() override { m_pCamera->Release(); }

    static void Step(float fTime) { Core::AnimationMgr::getInstance()->Update(fTime); }

    Core::Camera* m_pCamera = nullptr;
};

TEST_F(MapZoom, TheZoomMovesLinearlyAndEndsExactlyOnTheTarget)
{
    Vozurur::OrthoAnim1* const zoom = new Vozurur::OrthoAnim1(0.3f, 0.9f, 0.2f);
    EXPECT_EQ(std::string("OrthoAnim1"), zoom->getTypeName().c_str());
    EXPECT_TRUE(zoom->isAutoRelease());
    m_pCamera->runAnimation(zoom);
    EXPECT_EQ(1u, m_pCamera->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).size());
    Step(0.05f);
    Step(0.05f);
    EXPECT_NEAR(0.6f, m_pCamera->getOrthoZoom(), 1e-5f);
    Step(0.05f);
    EXPECT_EQ(1u, m_pCamera->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).size());
    Step(0.07f); // past the end: clamped there
    EXPECT_EQ(0.9f, m_pCamera->getOrthoZoom());
    EXPECT_TRUE(m_pCamera->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).empty())
        << "released in the frame it finished";
}

TEST_F(MapZoom, AnEmptyDurationSetsTheTargetAtOnceAndANonCameraGetsNothing)
{
    for (const float fDuration : {0.0f, -1.0f}) {
        SCOPED_TRACE(fDuration);
        m_pCamera->setOrthoZoom(1.0f);
        m_pCamera->runAnimation(new Vozurur::OrthoAnim1(0.3f, 0.7f, fDuration));
        Step(1.0f / 60.0f);
        EXPECT_EQ(0.7f, m_pCamera->getOrthoZoom());
        Step(1.0f / 60.0f);
        EXPECT_TRUE(m_pCamera->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).empty());
    }

    Core::Node* const node = Core::Node::create(nullptr, Utils::String("not a camera"));
    node->runAnimation(new Vozurur::OrthoAnim1(0.3f, 0.7f, 0.1f));
    Step(0.2f);
    EXPECT_TRUE(node->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).empty());
    node->Release();
}

// ---- the stage display's map toggle ----------------------------------------------------

class MapToggle : public WindowFixtures::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        m_fSavedPlay = mode->m_fPlayZoom;
        m_fSavedOverview = mode->m_fOverviewZoom;
        mode->m_fPlayZoom = 0.3f;
        mode->m_fOverviewZoom = 0.9f;
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        mode->m_fPlayZoom = m_fSavedPlay;
        mode->m_fOverviewZoom = m_fSavedOverview;
    }

    size_t Running(const Core::Camera* camera) const
    {
        return camera->getRunningAnimationsOfType(Utils::String(Vozurur::OrthoAnim1::TYPE_NAME)).size();
    }

    float m_fSavedPlay = 0.0f;
    float m_fSavedOverview = 0.0f;
};

TEST_F(MapToggle, ZoomsOutAndBackIgnoringPressesDuringAZoomAndReportsOnlyTheWayBack)
{
    OpenScene("customs");
    m_pScene->PushWindow(Utils::String("game"));
    Frame();
    auto* const display = DelegateOf<Vozurur::wd_customs_game>("game");
    ASSERT_NE(nullptr, display);
    Core::Camera* const camera = m_pScene->GetTiledMap()->getCamera();
    camera->setOrthoZoom(0.3f);

    display->onMapToggle(0, 0, 0);
    EXPECT_EQ(1u, Running(camera));
    Frames(3);
    display->onMapToggle(0, 0, 0); // during the zoom: nothing
    EXPECT_EQ(1u, Running(camera));
    Frames(3);
    EXPECT_NEAR(0.6f, camera->getOrthoZoom(), 1e-5f) << "half-way after 0.1 s";
    Frames(7); // past the end: clamped there
    EXPECT_EQ(0.9f, camera->getOrthoZoom());
    EXPECT_EQ(0u, Running(camera));
    EXPECT_TRUE(AnalyticsEvents().empty()) << "zooming out is not reported";

    display->onMapToggle(0, 0, 0);
    Frames(13);
    EXPECT_EQ(0.3f, camera->getOrthoZoom());
    EXPECT_EQ(std::vector<std::string>{"map:map"}, AnalyticsEvents());
}

} // namespace
