// The stage's heads-up display: the hero's values, the stage animation, the
// hold at a boss stage kept across the pause window, the keys, the overview
// toggle, the exit door and the engine triggers that outlive a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "HudFixture.h"
#include "Tier0/Utils/util_Callback.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Windows/voz_OrthoAnim1.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace {

using WindowFixtures::Control;

// A walker that counts the hurt messages it is sent, and does nothing else with them.
class CountingWalker : public Vozurur::RunMonster
{
public:
    void onMessage(Core::Actor::AMsg* message) override
    {
        if (const Vozurur::HurtMsg* const hurt = dynamic_cast<Vozurur::HurtMsg*>(message))
            m_Damage.push_back(hurt->m_nDamage);
    }
    std::vector<u32> m_Damage;
};

class StageDisplay : public HudFixtures::HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        AddHiddenWindow("pause");
    }

    // The display as the stage select opens it, at the stage index.
    Core::FuiWindow* OpenDisplay(i32 nStage = 2)
    {
        Vozurur::LevelTable::getInstance()->m_nStage = nStage;
        return OpenWindow("customs", "game", Controls());
    }
    static std::vector<Control> Controls()
    {
        return {{"map", 0.0f, 400.0f},       {"pause", 70.0f, 400.0f},  {"sccussed1", 140.0f, 400.0f},
                {"failed1", 210.0f, 400.0f}, {"bt-l", 0.0f, 0.0f},      {"bt-r", 70.0f, 0.0f},
                {"bt-a", 190.0f, 0.0f},      {"bt-b", 260.0f, 0.0f},    {"lev_00", 0.0f, 330.0f},
                {"Node-31", 70.0f, 330.0f},  {"Lev_progress", 0.0f, 0.0f, "Node-31"},
                {"hp", 140.0f, 330.0f},      {"money", 210.0f, 330.0f}, {"coin_r", 260.0f, 330.0f},
                {"key", 0.0f, 260.0f},       {"bossblood", 70.0f, 260.0f}};
    }
    Vozurur::wd_customs_game* Display() const
    {
        Core::FuiWindow* const window = m_pScene->FindWindow(Utils::String("game"));
        return window ? dynamic_cast<Vozurur::wd_customs_game*>(window->GetDelegate()) : nullptr;
    }
    // Presses "pause" the way the key does, then the frame that closes the display.
    void PauseAndClose()
    {
        Key(Vozurur::wd_customs_game::KEY_PAUSE, Core::KeyEventArgs::ACTION_PRESSED);
        Frame();
        ASSERT_EQ(nullptr, m_pScene->FindWindow(Utils::String("game"))) << "closed for the pause window";
    }
};

TEST_F(StageDisplay, LabelsShowTheHeroAndFollowItsChanges)
{
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    Vozurur::HeroData::LevelRow row;
    row.m_nExpToNext = 120;
    hero->m_LevelRows.assign(5, row);
    hero->m_nLevel = 4;
    hero->m_nExp = 30;
    hero->m_nCurrentHP = 57;
    hero->m_nGolds = 900;
    hero->m_nReliveCoins = 3;
    Core::FuiWindow* const window = OpenDisplay();

    EXPECT_EQ("5", LabelText(window, "lev_00")) << "the level index counted from 1";
    EXPECT_FLOAT_EQ(25.0f, BarProgress(window, "Lev_progress"));
    EXPECT_EQ("57", LabelText(window, "hp"));
    EXPECT_EQ("900", LabelText(window, "money"));
    EXPECT_EQ("3", LabelText(window, "coin_r"));
    const Core::Node* const key = window->GetControl(Utils::String("key"));
    EXPECT_FALSE(key->isVisible()) << "no key carried";

    hero->setGolds(950);
    hero->setReliveCoin(2);
    hero->setCurrentHP(12);
    EXPECT_EQ("950", LabelText(window, "money"));
    EXPECT_EQ("2", LabelText(window, "coin_r"));
    EXPECT_EQ("12", LabelText(window, "hp"));
    hero->setHasKey(true);
    EXPECT_TRUE(key->isVisible());
    hero->setHasKey(false);
    EXPECT_FALSE(key->isVisible());
    // A stage built under a display that shows the key of the stage before.
    hero->setHasKey(true);
    hero->startLevel();
    EXPECT_FALSE(key->isVisible()) << "the new stage's key is not taken yet";
}

TEST_F(StageDisplay, TheStageAnimationFollowsTheStageAndThePadIsLeftToTheDisplay)
{
    struct Case
    {
        i32 stage;
        const char* played;
        const char* notPlayed;
    };
    const Case cases[] = {{6, "stage_boss", "stage"}, {2, "stage", "stage_boss"}, {0, "stage", "stage_boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Core::FuiWindow* const window = OpenDisplay(c.stage);
        EXPECT_TRUE(IsPlaying(window, c.played));
        EXPECT_FALSE(IsPlaying(window, c.notPlayed));
        for (const char* button : {"bt-l", "bt-r", "bt-a", "bt-b"})
            EXPECT_FALSE(window->GetControlOf<Core::FuiControl>(Utils::String(button))->IsEnabled()) << button;
        PauseAndClose();
    }
}

TEST_F(StageDisplay, ABossStageHoldsTheHeroForTwoSecondsAlsoAcrossThePauseWindow)
{
    // Locked by the stage start at the boss stage.
    Vozurur::Player* const hero = MakeHero(true);
    Vozurur::wd_customs_game::startStageHold();
    OpenDisplay(6);
    for (int i = 0; i < 58; ++i)
        Frame();
    EXPECT_TRUE(hero->isLocked()) << "about 1 s in";

    PauseAndClose();
    EXPECT_FALSE(PlayRunning());
    for (int i = 0; i < 120; ++i)
        Frame(); // the pause window's time does not count
    EXPECT_TRUE(hero->isLocked());

    // "back" opens a new display.
    OpenDisplay(6);
    for (int i = 0; i < 55; ++i)
        Frame();
    EXPECT_TRUE(hero->isLocked()) << "under 2 s of lock in all";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(hero->isLocked()) << "free once 2 s of lock are counted";
    EXPECT_FALSE(Vozurur::wd_customs_game::isHoldPending());

    // Only once a stage: a later lock (death, victory) is not let go.
    hero->setLocked(true);
    for (int i = 0; i < 180; ++i)
        Frame();
    EXPECT_TRUE(hero->isLocked());
}

TEST_F(StageDisplay, AnUnlockedHeroDoesNotRunTheHoldTimer)
{
    Vozurur::Player* const hero = MakeHero(false);
    Vozurur::wd_customs_game::startStageHold();
    OpenDisplay(2);
    for (int i = 0; i < 150; ++i)
        Frame();
    EXPECT_EQ(0.0f, Vozurur::wd_customs_game::getHoldTimer());
    // Dying 2.5 s in: the display lets go once the hero has been locked 2 s.
    hero->setLocked(true);
    for (int i = 0; i < 110; ++i)
        Frame();
    EXPECT_TRUE(hero->isLocked());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(hero->isLocked());
}

TEST_F(StageDisplay, KeysCountOnlyWhenPressed)
{
    // A stage of two layers: a monster and the hero on the objects' layer.
    Core::TiledMap* const map = Core::TiledMap::Create();
    map->AddLayer(Core::OrthoTiledLayer::Create("ground"), Core::TiledMap::APPEND);
    map->AddLayer(Core::OrthoTiledLayer::Create("objects"), Core::TiledMap::APPEND);
    m_pScene->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
    Core::Node* const objects = map->getLayer(1)->getRootNode();
    CountingWalker* const walker = new CountingWalker();
    Core::Node::create(objects, Utils::String("walker"))->addComponent(walker);
    Core::Node::create(objects, Utils::String("hero"))->addComponent(Vozurur::Player::Create());
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->m_fPlayZoom = 0.3f;
    mode->m_fOverviewZoom = 0.9f;
    map->getCamera()->setOrthoZoom(0.3f);
    OpenDisplay();
    Core::ActorMgr* const actors = Core::ActorMgr::getInstance();
    const size_t nMessagesBefore = actors->GetMessageCount();

    // Releases do nothing.
    for (const u16 nKey : {u16(37), u16(267), u16(269)})
        Key(nKey, Core::KeyEventArgs::ACTION_RELEASED);
    Frame();
    EXPECT_EQ(nMessagesBefore, actors->GetMessageCount());
    EXPECT_EQ("game", TopName());
    EXPECT_TRUE(map->getCamera()->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).empty());

    Key(37, Core::KeyEventArgs::ACTION_PRESSED);
    EXPECT_EQ(nMessagesBefore + 1, actors->GetMessageCount()) << "the monster, not the hero";
    actors->DispatchMessages();
    EXPECT_EQ(std::vector<u32>{10000u}, walker->m_Damage);

    Key(269, Core::KeyEventArgs::ACTION_PRESSED);
    EXPECT_EQ(1u, map->getCamera()->getRunningAnimationsOfType(Utils::String("OrthoAnim1")).size());

    Key(267, Core::KeyEventArgs::ACTION_PRESSED);
    Frame();
    EXPECT_EQ("pause", TopName());
    EXPECT_FALSE(PlayRunning());
}

TEST_F(StageDisplay, TheMapToggleZoomsOutThenBackAndIgnoresPressesWhileItRuns)
{
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->m_fPlayZoom = 0.3f;
    mode->m_fOverviewZoom = 0.9f;
    Core::Camera* const camera = m_pScene->GetTiledMap()->getCamera();
    camera->setOrthoZoom(0.3f);
    Core::AnimationMgr* const animations = Core::AnimationMgr::getInstance();
    animations->Update(0.0f);
    Core::FuiWindow* const window = OpenDisplay();

    Tap(window, "map");
    Frame();
    animations->Update(0.1f);
    EXPECT_NEAR(0.6f, camera->getOrthoZoom(), 1e-5f);
    Tap(window, "map"); // within the first zoom: nothing
    Frame();
    animations->Update(0.12f); // past its end: released
    EXPECT_EQ(0.9f, camera->getOrthoZoom());
    EXPECT_TRUE(m_Analytics.m_Events.empty()) << "zooming out sends nothing";

    Tap(window, "map");
    Frame();
    animations->Update(0.25f);
    EXPECT_EQ(0.3f, camera->getOrthoZoom());
    EXPECT_EQ(std::vector<std::string>{"map:map"}, m_Analytics.m_Events);
}

TEST_F(StageDisplay, TheTestButtonsOpenTheirWindowsWithoutPausing)
{
    struct Case
    {
        const char* button;
        const char* shown;
    };
    for (const Case& c : {Case{"sccussed1", "sccussed"}, Case{"failed1", "failed"}}) {
        SCOPED_TRACE(c.button);
        EnsureHiddenWindow(c.shown);
        Core::FuiWindow* const window = OpenDisplay();
        Tap(window, c.button);
        Frame();
        EXPECT_EQ(c.shown, TopName());
        EXPECT_TRUE(PlayRunning());
        Frame();
        m_pScene->HideWindow(m_pScene->GetTopWindow(), Utils::String());
        Frame();
    }
}

TEST_F(StageDisplay, TheExitDoorNeedsTheKeyAndGivesAStarWhenNoMonsterIsLeft)
{
    struct Case
    {
        bool hasKey;
        i32 living;
        bool handled;
        u32 stageStars;
    };
    const Case cases[] = {{false, 0, false, 2}, {true, 0, true, 3}, {true, 2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hasKey) + " " + std::to_string(c.living));
        EnsureHiddenWindow("sccussed");
        Vozurur::AMode::getInstance()->resume(); // the last case's pause
        OpenDisplay();
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_bHasKey = c.hasKey;
        hero->m_nStageStars = 2;
        Vozurur::AMode::getInstance()->m_nLivingMonsters = c.living;
        EXPECT_EQ(c.handled, Display()->onExitDoor());
        EXPECT_EQ(c.stageStars, hero->m_nStageStars);
        EXPECT_EQ(c.handled ? "sccussed" : "game", TopName());
        EXPECT_NE(nullptr, m_pScene->FindWindow(Utils::String("game"))) << "shown over the display, which stays";
        EXPECT_TRUE(PlayRunning());
        if (c.handled)
            m_pScene->HideWindow(m_pScene->GetTopWindow(), Utils::String());
        Frame();
        PauseAndClose();
    }
}

// Counts its firings.
class Alarm
{
public:
    u64 onFire(u64, u64, u64)
    {
        ++m_nFired;
        return 0;
    }
    int m_nFired = 0;
};

TEST_F(StageDisplay, ATriggerOutlivesAPauseButNotAnotherClosing)
{
    Core::TriggerMgr* const triggers = Core::TriggerMgr::getInstance();
    Alarm alarm;
    OpenDisplay();
    triggers->AddTrigger(Utils::MakeCallback(&alarm, &Alarm::onFire), -1, 2.0f);
    triggers->Update(0.5f);
    PauseAndClose();
    OpenDisplay(); // "back"
    triggers->Update(1.4f);
    EXPECT_EQ(0, alarm.m_nFired);
    triggers->Update(0.2f);
    EXPECT_EQ(1, alarm.m_nFired) << "at 2.0 s, as set";

    // Closed any other way (the stage left), the display drops every pending trigger.
    triggers->AddTrigger(Utils::MakeCallback(&alarm, &Alarm::onFire), -1, 2.0f);
    m_pScene->HideWindow(m_pScene->FindWindow(Utils::String("game")), Utils::String());
    Frame();
    ASSERT_EQ(nullptr, m_pScene->FindWindow(Utils::String("game")));
    triggers->Update(3.0f);
    EXPECT_EQ(1, alarm.m_nFired);
}

TEST_F(StageDisplay, AWonBossStageEndsInTheEndingOrANewStageSelect)
{
    EnsureHiddenWindow("end");
    Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    levels->m_nChapter = 6;
    levels->m_nStage = 6;
    OpenDisplay(6);
    Vozurur::wd_customs_game::finishBossStage();
    Frame();
    EXPECT_EQ("end", TopName());

    Core::Director* const director = Core::Director::getInstance();
    for (const i32 nChapter : {0, 5}) {
        levels->m_nChapter = nChapter;
        const size_t nBefore = director->GetPendingSwitchCount();
        Vozurur::wd_customs_game::finishBossStage();
        EXPECT_EQ(nBefore + 1, director->GetPendingSwitchCount()) << "a new \"customs\" scene";
    }
}

} // namespace
