// The pause windows of the stage and the town: what opening one does to the
// pad, the music, the town map's animations and the banner; where "back",
// "state", "setting" and "quit" lead and what they leave running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Tier0/Utils/util_Callback.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "MenuWindowFixture.h"

namespace {

using WindowFixtures::Control;

// A delayed step of a stage (the hero's victory, a boss's gem) that must not
// outlive the stage.
struct StageStep
{
    u64 onStep(u64, u64, u64)
    {
        ++m_nRuns;
        return 0;
    }
    int m_nRuns = 0;
};

class PauseWindows : public WindowFixtures::MenuWindowTest
{
protected:
    void TearDown() override
    {
        Vozurur::PadState::getInstance()->reset();
        Core::AnimationMgr::getInstance()->Update(100.0f); // the tweens of a test finish and go
        MenuWindowTest::TearDown();
    }

    // What the heads-up display does before it opens the pause window: play
    // stops; then the pause window over the display (a window of its own
    // name without a controller, which stays loaded for "back" to show).
    Core::FuiWindow* OpenPause(const char* sceneName, const char* display)
    {
        EnterScene(sceneName);
        OpenWindow("fixture", display, {});
        Vozurur::AMode::getInstance()->pause();
        m_pScene->ShowWindow(Utils::String("pause"));
        Frame();
        return Find("pause");
    }

    // A level of one layer whose root holds a moving lamp.
    Core::Node* GiveTheSceneALampLayer()
    {
        Core::TiledMap* const map = Core::TiledMap::Create();
        Core::OrthoTiledLayer* const layer = Core::OrthoTiledLayer::Create("town");
        EXPECT_TRUE(map->AddLayer(layer, Core::TiledMap::APPEND));
        m_pScene->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
        Core::Node* const lamp = layer->getRootNode()->createChild(Utils::String("lamp"));
        lamp->runAnimation(Core::MoveToAnim::create(Math::Vector3::ZERO, Math::Vector3(100.0f, 0.0f, 0.0f), false, 10.0f));
        return lamp;
    }
    static bool IsMoving(const Core::Node* node)
    {
        for (const Core::Animation* animation : node->getRunningAnimations())
            if (animation->isPlaying())
                return true;
        return false;
    }
};

TEST_F(PauseWindows, TheStagePauseReleasesThePadAndLowersTheMusicAtEveryOpening)
{
    Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        pad->m_bLeft = pad->m_bRight = pad->m_bJump = pad->m_bAttack = true;
        Core::FuiWindow* const pause = opening == 1 ? OpenPause("customs", "game") : Show("pause");
        ASSERT_NE(nullptr, pause);
        EXPECT_FALSE(pad->m_bLeft || pad->m_bRight || pad->m_bJump || pad->m_bAttack) << "no pad button stays held";
        EXPECT_EQ(std::vector<float>(size_t(opening), 0.7f), m_Audio.m_Music.m_Volumes);
        m_pScene->RemoveWindow(pause);
    }
}

TEST_F(PauseWindows, ThePanelTakesATapAndTheBackdropOrBackReturnToPlay)
{
    struct Case
    {
        const char* scene;
        const char* control;
        const char* display;
    };
    const Case cases[] = {
        {"customs", "#bg", "game"}, {"customs", "back", "game"},
        {"game", "#bg", "MainWindow"}, {"game", "back", "MainWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.control);
        m_Audio.m_Music.m_Volumes.clear();
        Core::FuiWindow* const pause = OpenPause(c.scene, c.display);
        ASSERT_NE(nullptr, pause);

        ASSERT_TRUE(ClickNode(Vozurur::FindBackground(pause, "#pause")));
        Frame();
        EXPECT_EQ("pause", TopName()) << "a tap on the panel changes nothing";
        EXPECT_FALSE(PlayRunning());

        Click(pause, c.control);
        EXPECT_EQ(c.display, TopName());
        EXPECT_TRUE(PlayRunning());
        EXPECT_EQ((std::vector<float>{0.7f, 1.0f}), m_Audio.m_Music.m_Volumes);
        Frame();
        EXPECT_EQ(nullptr, Find("pause")) << "the pause window closed";

        Core::Director::getInstance()->Destroy(); // the next case enters its scene afresh
        m_pScene->RemoveWindow(m_pScene->FindWindow(Utils::String(c.display)));
    }
}

TEST_F(PauseWindows, ATouchOnThePanelStaysThereAndOneOnTheBackdropGoesBack)
{
    OpenWindow("fixture", "game", {});
    Vozurur::AMode::getInstance()->pause();
    Core::FuiWindow* const pause = OpenWindow("customs", "pause", {{"#bg", 20.0f, 20.0f},
                                                                   {"#pause", 100.0f, 300.0f},
                                                                   {"bg", 0.0f, 0.0f, "#pause"},
                                                                   {"back", 200.0f, 100.0f}});
    TapAt(PointOn(pause, "#pause"));
    Frame();
    EXPECT_EQ("pause", TopName());
    EXPECT_FALSE(PlayRunning());
    Tap(pause, "#bg");
    Frame();
    EXPECT_EQ("game", TopName());
    EXPECT_TRUE(PlayRunning());
}

TEST_F(PauseWindows, AStagePauseWithoutItsPanelBindsTheRestAndSaysSo)
{
    TestSupport::LogCapture log;
    OpenWindow("fixture", "game", {});
    Core::FuiWindow* const pause = OpenWindow("customs", "pause", {{"#bg", 20.0f, 20.0f}, {"back", 200.0f, 100.0f}});
    EXPECT_TRUE(log.contains("no panel \"bg\" under \"#pause\""));
    Tap(pause, "back");
    Frame();
    EXPECT_EQ("game", TopName());
}

TEST_F(PauseWindows, TheStageQuitUnloadsDropsPendingStepsAndLandsInTheTownWithPlayStopped)
{
    StageStep step;
    Core::FuiWindow* const pause = OpenPause("customs", "game");
    ASSERT_NE(nullptr, pause);
    GiveTheSceneALampLayer();
    Core::TriggerMgr* const triggers = Core::TriggerMgr::getInstance();
    triggers->AddTrigger(Utils::MakeCallback(&step, &StageStep::onStep), -1, 4.0f);

    Click(pause, "quit");
    EXPECT_EQ(0u, m_pScene->GetTiledMap()->getLayerCount()) << "the stage's level is gone";
    EXPECT_EQ(0u, triggers->GetActiveCount() + triggers->GetPendingCount());
    EXPECT_EQ(1.0f, m_Audio.m_Music.m_Volumes.back());
    EXPECT_EQ("game", SwitchedTo());
    EXPECT_FALSE(PlayRunning()) << "the town's level build resumes play";
    triggers->Update(5.0f);
    EXPECT_EQ(0, step.m_nRuns);
}

TEST_F(PauseWindows, TheTownPauseStopsTheFirstLayersAnimationsAndHidesTheBannerUntilBack)
{
    EnterScene("game");
    OpenWindow("fixture", "MainWindow", {});
    Core::Node* const lamp = GiveTheSceneALampLayer();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Vozurur::AMode::getInstance()->pause();
        m_pScene->PushWindow(Utils::String("pause"));
        Frame();
        Core::FuiWindow* const pause = Find("pause");
        ASSERT_NE(nullptr, pause);
        EXPECT_FALSE(IsMoving(lamp));
        EXPECT_EQ(0.7f, m_Audio.m_Music.m_Volumes.back());

        Click(pause, "back");
        EXPECT_TRUE(IsMoving(lamp));
        EXPECT_TRUE(PlayRunning());
        EXPECT_EQ("MainWindow", TopName());
        EXPECT_EQ(1.0f, m_Audio.m_Music.m_Volumes.back());
        Frame();
    }
}

TEST_F(PauseWindows, TheTownQuitLandsOnTheTitleWithPlayRunning)
{
    Core::FuiWindow* const pause = OpenPause("game", "MainWindow");
    ASSERT_NE(nullptr, pause);
    Click(pause, "quit");
    EXPECT_TRUE(PlayRunning());
    EXPECT_EQ(1.0f, m_Audio.m_Music.m_Volumes.back());
    EXPECT_EQ("main", SwitchedTo());
}

TEST_F(PauseWindows, StatsAndOptionsOpenOverThePauseAndLeadBackToItWithPlayPaused)
{
    struct Case
    {
        const char* scene;
        const char* button;
        const char* window;
    };
    const Case cases[] = {
        {"customs", "state", "state"}, {"customs", "setting", "option"},
        {"game", "state", "state"},    {"game", "setting", "option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        const size_t volumesBefore = m_Audio.m_Music.m_Volumes.size();
        Core::FuiWindow* pause = OpenPause(c.scene, "game");
        ASSERT_NE(nullptr, pause);
        Click(pause, c.button);
        EXPECT_EQ(c.window, TopName());
        Frame();
        Core::FuiWindow* const opened = Find(c.window);
        ASSERT_NE(nullptr, opened);
        Click(opened, "back");
        EXPECT_EQ("pause", TopName());
        EXPECT_FALSE(PlayRunning());
        EXPECT_EQ(0.7f, m_Audio.m_Music.m_Volumes.back());
        EXPECT_EQ(volumesBefore + 2, m_Audio.m_Music.m_Volumes.size()) << "each opening of the pause lowers the music";
        Frame();
        EXPECT_EQ(nullptr, Find(c.window));
        pause = Find("pause");
        ASSERT_NE(nullptr, pause);
        Click(pause, "back");
        Frame();
        Core::Director::getInstance()->Destroy();
        m_pScene->RemoveWindow(m_pScene->FindWindow(Utils::String("game")));
    }
}

} // namespace
