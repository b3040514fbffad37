// The title menu, the intro and the ending: the tilt moving the title's
// layers, the arrow keys' offsets that the next frame's tilt placement
// undoes, the background pieces' shared replay, where
// "gamestart" leads, the intro's music and end, the ending's music and tap,
// and windows whose parts are missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_AccelerometerSource.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_wd_main_MainWindow.h"
#include "MenuWindowFixture.h"

namespace {

using Vozurur::wd_main_MainWindow;

class TitleWindows : public WindowFixtures::MenuWindowTest
{
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        m_Input.SetAccelerometerSource(&m_Sensor); // no sensor of the machine's
    }
    void TearDown() override
    {
        MenuWindowTest::TearDown();
        m_Input.SetAccelerometerSource(nullptr);
    }

    // The title scene with its main window; null when it did not load.
    wd_main_MainWindow* EnterTitle()
    {
        EnterScene("main");
        Core::FuiWindow* const window = Find("MainWindow");
        return window ? dynamic_cast<wd_main_MainWindow*>(window->GetDelegate()) : nullptr;
    }
    void Key(u16 nKey, u32 nAction = Core::KeyEventArgs::ACTION_PRESSED)
    {
        Core::KeyEventArgs args(nKey, nAction);
        m_pScene->OnEvent(&args);
    }
    Math::Vector3 LayerShift(const wd_main_MainWindow* title, u32 nLayer) const
    {
        const Math::Vector3 now = title->GetWindow()->GetLayer(nLayer)->getPosition();
        const Math::Vector3& origin = title->GetLayerOrigins()[nLayer];
        return Math::Vector3(now.x - origin.x, now.y - origin.y, now.z - origin.z);
    }
    static Core::Entity* Piece(const wd_main_MainWindow* title, u32 nNumber)
    {
        const Core::Node* const node = title->GetWindow()->GetControl(Utils::String::Format("bg-%u", nNumber));
        return node ? node->getAttachedObject() : nullptr;
    }
    static u32 PiecesPlaying(const wd_main_MainWindow* title)
    {
        u32 nPlaying = 0;
        for (u32 n = 1; n <= wd_main_MainWindow::PIECE_COUNT; ++n) {
            Core::Entity* const piece = Piece(title, n);
            if (piece && piece->isAnimationRunning(piece->getAnimation(Utils::String("play"))))
                ++nPlaying;
        }
        return nPlaying;
    }
    static void SetFlag(const char* key, bool bValue)
    {
        Vozurur::GameSettings()->SetBool(Utils::String(key), bValue);
    }
    // Cut-scene frames of 1/30 s, each followed by the end of its frame.
    void PlayCutScenes(u32 nFrames)
    {
        Core::Root* const root = Core::Root::getInstance();
        const float fSaved = root->fFrameTime;
        root->fFrameTime = 1.0f / 30.0f;
        for (u32 i = 0; i < nFrames; ++i) {
            Core::CutScene::UpdateRunningSequences();
            Frame();
        }
        root->fFrameTime = fSaved;
    }

    Core::ScriptedAccelerometer m_Sensor;

private:
    const GameFixtures::LevelChoiceScope m_LevelChoice;
};

TEST_F(TitleWindows, TheTiltShiftsEachLayerByItsIndexAndLayerZeroStays)
{
    wd_main_MainWindow* const title = EnterTitle();
    ASSERT_NE(nullptr, title);
    ASSERT_EQ(size_t(wd_main_MainWindow::TILT_LAYER_COUNT), title->GetLayerOrigins().size());
    EXPECT_TRUE(m_Input.IsAccelerometerEnabled());

    Frame(); // held as when the title opened
    for (u32 i = 0; i < wd_main_MainWindow::TILT_LAYER_COUNT; ++i)
        EXPECT_EQ(Math::Vector3::ZERO, LayerShift(title, i)) << i;

    m_Input.SetAcceleration(Math::Vector3(0.1f, 0.05f, -1.0f), Math::Vector3(0.1f, 0.05f, 0.0f));
    Frame();
    struct Case
    {
        u32 layer;
        float x;
        float y;
    };
    const Case cases[] = {{0, 0.0f, 0.0f}, {1, 2.56f, 1.28f}, {4, 10.24f, 5.12f}, {8, 20.48f, 10.24f}};
    for (const Case& c : cases) {
        const Math::Vector3 shift = LayerShift(title, c.layer);
        EXPECT_NEAR(c.x, shift.x, 1e-4f) << c.layer;
        EXPECT_NEAR(c.y, shift.y, 1e-4f) << c.layer;
        EXPECT_EQ(0.0f, shift.z) << c.layer;
    }

    m_pScene->RemoveWindow(title->GetWindow());
    EXPECT_FALSE(m_Input.IsAccelerometerEnabled()) << "off with the window";
}

TEST_F(TitleWindows, TheBackgroundPiecesReplayTogetherThreeToFiveSecondsApart)
{
    wd_main_MainWindow* const title = EnterTitle();
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(wd_main_MainWindow::PIECE_COUNT, PiecesPlaying(title)) << "every piece plays at opening";
    for (int replay = 1; replay <= 3; ++replay) {
        SCOPED_TRACE(replay);
        for (u32 n = 1; n <= wd_main_MainWindow::PIECE_COUNT; ++n)
            Piece(title, n)->stopAllAnimations();
        float fWaited = 0.0f;
        while (fWaited < 6.0f && PiecesPlaying(title) == 0) {
            Frame();
            fWaited += FRAME_TIME;
        }
        EXPECT_EQ(wd_main_MainWindow::PIECE_COUNT, PiecesPlaying(title)) << "all of them at once";
        if (replay > 1) { // the first wait began with the scene's first update
            EXPECT_GE(fWaited, 3.0f - FRAME_TIME);
        }
        EXPECT_LE(fWaited, 5.0f + FRAME_TIME);
        EXPECT_GE(title->GetReplayTimer(), 3.0f) << "a new wait of 3 to 5 s";
        EXPECT_LE(title->GetReplayTimer(), 5.0f);
    }
}

TEST_F(TitleWindows, ArrowKeysStepTheOffsetsWithinTheirBoundsAndPlaceTheLayers)
{
    wd_main_MainWindow* const title = EnterTitle();
    ASSERT_NE(nullptr, title);
    for (int press = 1; press <= 10; ++press)
        Key(200);
    EXPECT_GT(title->GetKeyOffsetY(), 1.0f);
    EXPECT_LT(title->GetKeyOffsetY(), 1.0f + 1e-5f) << "just above 1";
    const float fTop = title->GetKeyOffsetY();
    Key(200);
    EXPECT_EQ(fTop, title->GetKeyOffsetY()) << "an eleventh press leaves it";
    Key(200, Core::KeyEventArgs::ACTION_RELEASED);
    Key(31);
    EXPECT_EQ(fTop, title->GetKeyOffsetY());

    // With a scale of 0 the keys move nothing; 0.2 moves layer i by i x offset x 32 x 0.2.
    EXPECT_EQ(Math::Vector3::ZERO, LayerShift(title, 8));
    Key(59);
    Key(59);
    Key(205); // x to -0.1
    EXPECT_NEAR(-0.1f, title->GetKeyOffsetX(), 1e-6f);
    EXPECT_NEAR(8 * -0.1f * 32.0f * 0.2f, LayerShift(title, 8).x, 1e-4f);
    EXPECT_NEAR(8 * title->GetKeyOffsetY() * 32.0f * 0.2f, LayerShift(title, 8).y, 1e-4f);
    EXPECT_EQ(Math::Vector3::ZERO, LayerShift(title, 0));

    for (int press = 1; press <= 4; ++press)
        Key(60);
    EXPECT_NEAR(-0.2f, title->GetKeyOffsetScale(), 1e-6f) << "the scale has no bound";
    for (int press = 1; press <= 30; ++press)
        Key(208);
    EXPECT_NEAR(-1.0f, title->GetKeyOffsetY(), 1e-5f) << "down only while above -1";

    Frame(); // the tilt decides what is drawn
    EXPECT_EQ(Math::Vector3::ZERO, LayerShift(title, 8));
}

TEST_F(TitleWindows, StartLeadsToTheIntroOnANewGameOrAfterTheEndingElseToTheTown)
{
    struct Case
    {
        bool first;
        bool pass;
        const char* intro; // "" for a switch to the town
    };
    const Case cases[] = {{false, false, ""}, {true, false, "start"}, {false, true, "start"}, {true, true, "start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first ? "first " : "") + (c.pass ? "pass" : ""));
        m_Audio.m_Pool.m_Played.clear();
        SetFlag("first", c.first);
        SetFlag("pass", c.pass);
        wd_main_MainWindow* const title = EnterTitle();
        ASSERT_NE(nullptr, title);
        Click(title->GetWindow(), "gamestart");
        EXPECT_EQ(std::vector<std::string>{"sound/bt-start.ogg"}, m_Audio.m_Pool.m_Played);
        if (*c.intro) {
            EXPECT_EQ(c.intro, TopName());
            EXPECT_EQ("", SwitchedTo());
            EXPECT_EQ("0", SavedValue("pass")) << "the intro clears it";
            m_pScene->RemoveWindow(Find("start"));
        } else {
            EXPECT_EQ("MainWindow", TopName());
            EXPECT_EQ("game", SwitchedTo());
        }
        Core::Director::getInstance()->Destroy();
        m_pScene->RemoveWindow(title->GetWindow());
    }
}

TEST_F(TitleWindows, SettingOpensTheOptionsAndMoreGamesWithoutATargetDoesNothing)
{
    wd_main_MainWindow* const title = EnterTitle();
    ASSERT_NE(nullptr, title);
    m_Audio.m_Music.m_Fades.clear();
    Click(title->GetWindow(), "moregame");
    EXPECT_EQ("MainWindow", TopName());
    Click(title->GetWindow(), "setting");
    EXPECT_EQ("option", TopName());
    EXPECT_TRUE(m_Audio.m_Music.m_Fades.empty());
}

TEST_F(TitleWindows, TheTitlePlaysItsMusicOnlyWhileMusicIsOn)
{
    for (bool bMusic : {true, false}) {
        SCOPED_TRACE(bMusic);
        m_Audio.m_Music.m_Fades.clear();
        Vozurur::SoundMgr::getInstance()->m_bMusicOn = bMusic;
        wd_main_MainWindow* const title = EnterTitle();
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(bMusic ? std::vector<std::string>{"theme.mp3@0.3"} : std::vector<std::string>{},
                  m_Audio.m_Music.m_Fades);
        Core::Director::getInstance()->Destroy();
        m_pScene->RemoveWindow(title->GetWindow());
    }
}

TEST_F(TitleWindows, TheIntroStartsItsMusicAtItsCommandAndEndsInTheFirstStageOrTheTown)
{
    struct Case
    {
        bool first;
        const char* scene;
    };
    const Case cases[] = {{true, "customs"}, {false, "game"}};
    Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        levels->m_nChapter = 3;
        levels->m_nStage = 4;
        SetFlag("first", c.first);
        SetFlag("pass", true);
        m_Audio.m_Music.m_Fades.clear();
        wd_main_MainWindow* const title = EnterTitle();
        ASSERT_NE(nullptr, title);
        m_Audio.m_Music.m_Fades.clear();
        Click(title->GetWindow(), "gamestart");
        ASSERT_EQ("start", TopName());
        EXPECT_EQ(std::vector<std::string>{"@0.3"}, m_Audio.m_Music.m_Fades) << "the title music fades out";
        EXPECT_EQ("0", SavedValue("pass"));

        PlayCutScenes(12);
        EXPECT_EQ((std::vector<std::string>{"@0.3", "catch.mp3@0.3"}), m_Audio.m_Music.m_Fades);
        EXPECT_EQ("", SwitchedTo()) << "not before the end";
        PlayCutScenes(150);
        EXPECT_EQ(c.scene, SwitchedTo());
        if (c.first) {
            EXPECT_EQ(0, levels->m_nChapter);
            EXPECT_EQ(0, levels->m_nStage);
        } else {
            EXPECT_EQ(3, levels->m_nChapter) << "the town keeps the level table as it was";
        }
        Core::Director::getInstance()->Destroy();
        m_pScene->RemoveWindow(Find("start"));
        m_pScene->RemoveWindow(title->GetWindow());
    }
}

TEST_F(TitleWindows, ATapOnTheEndingAtAnyTimeMarksItSeenAndOpensTheTitle)
{
    EnterScene("customs");
    m_Audio.m_Music.m_Fades.clear();
    Core::FuiWindow* const ending = Show("end");
    ASSERT_NE(nullptr, ending);
    EXPECT_TRUE(m_Audio.m_Music.m_Fades.empty()) << "the music goes on until the command";
    PlayCutScenes(12);
    EXPECT_EQ(std::vector<std::string>{"end.mp3@0.3"}, m_Audio.m_Music.m_Fades);

    Core::GameObject* const object = ending->GetControlOf<Core::GameObject>(Utils::String("ani"));
    ASSERT_NE(nullptr, object);
    ASSERT_TRUE(ClickNode(object->findNode(Utils::String("##bg"))));
    Frame();
    EXPECT_EQ("1", SavedValue("pass"));
    EXPECT_EQ("main", SwitchedTo());
}

TEST_F(TitleWindows, WithMusicOffTheEndingLeavesTheMusicAlone)
{
    Vozurur::SoundMgr::getInstance()->m_bMusicOn = false;
    EnterScene("customs");
    ASSERT_NE(nullptr, Show("end"));
    PlayCutScenes(200);
    EXPECT_TRUE(m_Audio.m_Music.m_Fades.empty());
    EXPECT_EQ("", SwitchedTo()) << "the ending waits for its tap";
}

TEST_F(TitleWindows, WindowsMissingTheirPartsSkipThemAndSaySo)
{
    TestSupport::LogCapture log;
    // An intro without its cut-scene has nothing to wait for: it ends at once.
    SetFlag("first", false);
    OpenWindow("main", "start", {});
    EXPECT_TRUE(log.contains("no game object control [ani]"));
    EXPECT_EQ("game", SwitchedTo());

    // A title without pieces or layers still runs its frames.
    Core::FuiWindow* const title = OpenWindow("main", "MainWindow", {{"gamestart", 20.0f, 20.0f}});
    EXPECT_TRUE(log.contains("[bg-1] has no entity"));
    EXPECT_TRUE(log.contains("window layers of [9]"));
    m_Input.SetAcceleration(Math::Vector3::ZERO, Math::Vector3(0.3f, 0.3f, 0.0f));
    Frame();
    Key(200);
    EXPECT_EQ(Math::Vector3::ZERO, title->GetLayer(0)->getPosition());

    // An ending without its object binds nothing and plays nothing.
    OpenWindow("customs", "end", {});
    EXPECT_TRUE(log.contains("no background \"##bg\""));
}

TEST_F(TitleWindows, AnIntroWhoseSequenceHasNoEventCommandPlaysWithoutMusicAndStillEnds)
{
    TestSupport::LogCapture log;
    SetFlag("first", false);
    Core::GameObject* const ani = Core::GameObject::create(Utils::String("ani"));
    Core::CutScene* const cutScene = Core::CutScene::create();
    ani->addChild(cutScene);
    Core::CutSceneSequence* const play = Core::CutSceneSequence::create();
    play->setName(Utils::String("play"));
    play->setMaxFrame(3);
    cutScene->addAnimation(play);
    Core::FuiWindow* const intro = Core::FuiWindow::Create(Utils::String("start"), Utils::Dim<float>(VIEW_WIDTH, VIEW_HEIGHT));
    intro->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
    intro->AddToLayer(ani, 0);
    intro->setVisible(false);
    intro->SetDelegate(Utils::String("main~start"), m_pScene);
    intro->GetDelegate()->onCreate();
    ASSERT_EQ(1u, m_pScene->AddWindow(intro));
    m_pScene->ShowWindow(Utils::String("start"));
    EXPECT_TRUE(log.contains("no event command"));

    m_Audio.m_Music.m_Fades.clear();
    PlayCutScenes(10);
    EXPECT_TRUE(m_Audio.m_Music.m_Fades.empty());
    EXPECT_EQ("game", SwitchedTo());
}

} // namespace
