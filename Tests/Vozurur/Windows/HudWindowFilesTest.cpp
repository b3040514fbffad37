// The two heads-up displays built from the window files the build ships, with
// their real delegates: the stage display's animations hide the boss's bar at
// a stage and show it at the boss stage; the town's daily-box animations show
// the box, pop it and hide it once the reward is taken; the video offer
// "tapjoy" takes taps and shows its cooldown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "HudFixture.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Platform/util_Time.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"

namespace {

class HudWindowFiles : public HudFixtures::HudTest
{
protected:
    static constexpr float CUTSCENE_FRAME = 1.0f / 30.0f;

    void SetUp() override
    {
        HudTest::SetUp();
        m_Handlers.AddEngineHandlers(); // window files among them
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(
                          new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/ui.lpk"))));
    }

    // The shipped window, loaded as its scene loads it, with its real delegate.
    Core::FuiWindow* OpenShipped(const char* scene, const char* name)
    {
        const std::string file = std::string("ui/") + scene + "/" + name + ".wnd";
        Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(Utils::String(file.c_str()));
        EXPECT_NE(nullptr, window) << file;
        return PresentWindow(scene, window);
    }

    // Frames of cutscene time, each as the root runs it: the windows, the
    // running sequences, then the tweens their commands started.
    void PlayCutScenes(u32 nFrames)
    {
        Core::Root* const root = Core::Root::getInstance();
        const float fSaved = root->fFrameTime;
        root->fFrameTime = CUTSCENE_FRAME;
        for (u32 i = 0; i < nFrames; ++i) {
            Frame();
            Core::CutScene::UpdateRunningSequences();
            Core::AnimationMgr::getInstance()->Update(CUTSCENE_FRAME);
        }
        root->fFrameTime = fSaved;
    }

    static float ScaleOf(Core::Node* node) { return node->getScale().x; }

    TestSupport::ScopedFileHandlers m_Handlers;
};

TEST_F(HudWindowFiles, TheStageAnimationsHideTheBossBarAtAStageAndShowItAtTheBossStage)
{
    struct Case
    {
        i32 stage;
        bool barShown;     // after the display's own animation
        const char* other; // the other animation, which turns it round
    };
    for (const Case& c : {Case{2, false, "stage_boss"}, Case{6, true, "stage"}}) {
        SCOPED_TRACE(c.stage);
        Vozurur::LevelTable::getInstance()->m_nStage = c.stage;
        Core::FuiWindow* const window = OpenShipped("customs", "game");
        ASSERT_NE(nullptr, window);
        ASSERT_NE(nullptr, dynamic_cast<Vozurur::wd_customs_game*>(window->GetDelegate()));
        Core::Node* const bar = Find(window, "bossblood");
        ASSERT_NE(nullptr, bar);
        PlayCutScenes(2);
        EXPECT_EQ(c.barShown, bar->isVisible());

        Vozurur::PlayWindowAnimation(window, c.other);
        PlayCutScenes(2);
        EXPECT_EQ(!c.barShown, bar->isVisible());
        m_pScene->RemoveWindow(window);
        Frame();
    }
}

TEST_F(HudWindowFiles, TheDailyBoxAnimationsShowPopAndHideTheBox)
{
    m_pScene->SetName(Utils::String("game"));
    AddHiddenWindow("rewad");
    Utils::Settings* const settings = Core::__PTR_GLOBAL->pSettings;

    // Taken today: hidden at once, and nothing of the window shows it again.
    settings->SetUInt(Utils::String("lasttime"), u32(Utils::Time::Now().Get()));
    Core::FuiWindow* window = OpenShipped("game", "MainWindow");
    ASSERT_NE(nullptr, window);
    PlayCutScenes(30);
    EXPECT_FALSE(Find(window, "box")->isVisible());
    m_pScene->RemoveWindow(window);
    Frame();

    // Never taken: "daily-on" shows the box with a pulse that ends at its size.
    settings->SetUInt(Utils::String("lasttime"), 0);
    window = OpenShipped("game", "MainWindow");
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, dynamic_cast<Vozurur::wd_game_MainWindow*>(window->GetDelegate()));
    Core::Node* const box = Find(window, "box");
    ASSERT_NE(nullptr, box);
    PlayCutScenes(6);
    EXPECT_TRUE(box->isVisible());
    EXPECT_GT(ScaleOf(box), 1.05f) << "pulsing";
    PlayCutScenes(30);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FLOAT_EQ(1.0f, ScaleOf(box));

    // "daily-open" pops the box and leaves it shown.
    Vozurur::PlayWindowAnimation(window, "daily-open");
    PlayCutScenes(4);
    EXPECT_GT(ScaleOf(box), 1.05f) << "popping";
    PlayCutScenes(20);
    EXPECT_FLOAT_EQ(1.0f, ScaleOf(box));
    EXPECT_TRUE(box->isVisible());

    // A tap on the box inside its holder opens the reward over the town.
    TapNode(window, "box");
    Frame();
    EXPECT_EQ("rewad", TopName());

    // The daily window, once the reward is taken, plays "daily-off" on the town.
    Vozurur::PlayWindowAnimation(m_pScene->GetMainWindow(), "daily-off");
    PlayCutScenes(2);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(HudWindowFiles, TheVideoOfferIsTappableAndShowsItsCooldown)
{
    m_pScene->SetName(Utils::String("game"));
    Utils::Settings* const settings = Core::__PTR_GLOBAL->pSettings;
    struct Case
    {
        const char* what;
        i64 videoAge;     // seconds since "lastime"
        i32 videoReady;   // the network's answer
        bool started;     // the video is asked for
        const char* text; // the label after the tap's frame, to the first ten seconds
    };
    const Case cases[] = {
        {"cooled down, a video ready", 1000, 1, true, ""},
        {"cooled down, no video", 1000, 0, false, ""},
        {"cooling down", 100, 1, false, "1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pAds->m_nVideoReady = c.videoReady;
        m_pAds->m_Commands.clear();
        settings->SetUInt(Utils::String("lastime"), u32(Utils::Time::Now().Get() - c.videoAge));
        Core::FuiWindow* const window = OpenShipped("game", "MainWindow");
        ASSERT_NE(nullptr, window);
        TapNode(window, "tapjoy");
        Frame();
        EXPECT_EQ(c.started, m_pAds->m_Commands == std::vector<std::string>{"DirectVideo"});
        EXPECT_EQ(c.text, LabelText(window, "tapjoy").substr(0, 3));
        m_pScene->RemoveWindow(window);
        Frame();
    }
}

} // namespace
