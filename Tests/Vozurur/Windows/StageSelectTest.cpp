// The stage select from its shipped windows and page template: the looks of
// the seven chapter pages by the saved keys, the paging range, the boss
// opening at a show, the boss and stage buttons, the stage start (map file,
// numbered maps, music, lock and hold), the first run, the difficulty toggle
// and the rewarded video's countdown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../Bosses/BossArena.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/UI/core_FuiObjButton.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "StageWindowFixture.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Platform/util_Time.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_customs_MainWindow.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace {

using BossArena::ForcedRandom;
using StageFixtures::MapFileOf;
using Vozurur::wd_customs_MainWindow;

class StageSelect : public StageFixtures::StageWindowTest
{
protected:
    // The scene "customs" starts: its main window is made and shown.
    void Enter()
    {
        EnterScene("customs");
        Frame();
        ASSERT_NE(nullptr, Find("MainWindow"));
    }

    Core::FuiPageView* Pages(const char* window = "MainWindow") const
    {
        Core::FuiWindow* const found = Find(window);
        return found ? found->GetPageView(Utils::String(wd_customs_MainWindow::PAGE_VIEW)) : nullptr;
    }
    wd_customs_MainWindow* Select(const char* window = "MainWindow") const
    {
        Core::FuiWindow* const found = Find(window);
        return found ? dynamic_cast<wd_customs_MainWindow*>(found->GetDelegate()) : nullptr;
    }

    // A named node of a chapter's page.
    Core::Node* OnPage(i32 nChapter, const char* name, const char* window = "MainWindow") const
    {
        Core::FuiPageView* const pages = Pages(window);
        Core::Node* const page = pages ? pages->GetPage(u32(nChapter)) : nullptr;
        return page ? Below(page, name) : nullptr;
    }
    Core::FuiObjButton* Button(i32 nChapter, const char* name) const
    {
        return dynamic_cast<Core::FuiObjButton*>(OnPage(nChapter, name));
    }
    // The look a stage or boss button shows in its normal state, and whether it takes clicks.
    std::string Look(i32 nChapter, const char* name) const
    {
        const Core::FuiObjButton* const button = Button(nChapter, name);
        if (!button)
            return "(no button)";
        return std::string(button->GetStateAnim(Core::FuiButton::STATE_NORMAL).c_str()) +
               (button->IsEnabled() ? "" : " disabled");
    }
    static std::string Text(Core::Node* node)
    {
        const Core::TextLabel* const label = Vozurur::LabelOf(node);
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
    bool BossOpening(i32 nChapter) const
    {
        Core::FuiObjButton* const boss = Button(nChapter, "boss");
        Core::CutScene* const cutScene = boss ? boss->GetButtonNode()->getCutScene() : nullptr;
        return cutScene && cutScene->isAnimationRunning(cutScene->getAnimation(Utils::String("unlockto")));
    }
    // The click of a page's button, then the frame its call runs in.
    void ClickOnPage(i32 nChapter, const char* name)
    {
        ASSERT_TRUE(ClickNode(OnPage(nChapter, name))) << name;
        Frame();
    }

    static u32 StarsNeeded(i32 nChapter) { return Vozurur::BossUnlockTable().starsNeeded(nChapter); }

private:
    static Core::Node* Below(Core::Node* node, const char* name)
    {
        for (Core::Node* const child : node->getChildNodes()) {
            if (child->getName() == name)
                return child;
            if (Core::Node* const found = Below(child, name))
                return found;
        }
        return nullptr;
    }
};

TEST_F(StageSelect, AFreshGameOpensOnlyTheFirstStage)
{
    Vozurur::HeroData::getInstance()->m_nStars = 0;
    Enter();
    Core::FuiPageView* const pages = Pages();
    ASSERT_NE(nullptr, pages);
    ASSERT_EQ(7u, pages->GetItems().size());
    EXPECT_EQ(0, pages->GetCurrentPageIndex());
    EXPECT_EQ(0, pages->m_nMinPage);
    EXPECT_EQ(0, pages->m_nMaxPage) << "no boss beaten: no swipe leaves page 0";

    EXPECT_EQ("unlock", Look(0, "level1"));
    for (const char* stage : {"level2", "level3", "level4", "level5", "level6"})
        EXPECT_EQ("lock disabled", Look(0, stage)) << stage;
    EXPECT_EQ("lock", Look(0, "boss"));
    for (i32 nChapter = 1; nChapter < 7; ++nChapter) {
        SCOPED_TRACE(nChapter);
        EXPECT_EQ("lock", Look(nChapter, "level1")) << "left clickable";
        EXPECT_EQ("lock disabled", Look(nChapter, "level6"));
        EXPECT_EQ("lock", Look(nChapter, "boss"));
        EXPECT_EQ("Chapter " + std::to_string(nChapter + 1), Text(OnPage(nChapter, "stage")));
        EXPECT_EQ(std::to_string(StarsNeeded(nChapter)), Text(Button(nChapter, "boss")->GetButtonNode()->findNode("star")));
    }
    for (u32 i = 1; i <= 6; ++i)
        EXPECT_EQ(std::to_string(i), Text(Button(3, ("level" + std::to_string(i)).c_str())));
    // The shipped unlock table: a row a chapter, each boss needing more stars.
    for (i32 nChapter = 1; nChapter < 7; ++nChapter) {
        EXPECT_NE(Vozurur::BossUnlockTable::UNREACHABLE, StarsNeeded(nChapter));
        EXPECT_GT(StarsNeeded(nChapter), StarsNeeded(nChapter - 1));
    }
    EXPECT_EQ(Vozurur::BossUnlockTable::UNREACHABLE, StarsNeeded(7)) << "no eighth chapter";
    EXPECT_EQ("0", Text(Find("MainWindow")->GetControl(Utils::String("Node-7"))));
    EXPECT_EQ(std::vector<std::string>{"palace.mp3@0.3"}, m_Audio.m_Music.m_Fades);
}

struct KeysCase
{
    std::vector<std::pair<const char*, i32>> keys;
    i32 chapter;
    std::vector<std::pair<const char*, const char*>> looks;
    i32 maxPage;
};

class StageSelectKeys : public StageSelect, public ::testing::WithParamInterface<KeysCase>
{
};

TEST_P(StageSelectKeys, SavedKeysGiveStarsPassesAndThePagingRange)
{
    const KeysCase& c = GetParam();
    Vozurur::HeroData::getInstance()->m_nStars = 0;
    for (const auto& key : c.keys)
        SetKey(key.first, key.second);
    Enter();
    for (const auto& look : c.looks)
        EXPECT_EQ(look.second, Look(c.chapter, look.first)) << look.first;
    EXPECT_EQ(c.maxPage, Pages()->m_nMaxPage);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, StageSelectKeys,
    ::testing::Values(
        // The third stage of the second chapter cleared with two stars.
        KeysCase{{{"s10", 3}, {"s11", 1}, {"s12", 2}},
                 1,
                 {{"level1", "star3"}, {"level2", "star1"}, {"level3", "star2"}, {"level4", "unlock"},
                  {"level5", "lock disabled"}},
                 0},
        // The first boss beaten: its page passes, the next chapter's first stage opens.
        KeysCase{{{"s06", 2}}, 0, {{"boss", "pass"}, {"level1", "unlock"}}, 1},
        KeysCase{{{"s06", 2}}, 1, {{"level1", "unlock"}, {"level2", "lock disabled"}, {"boss", "lock"}}, 1},
        KeysCase{{{"s06", 2}, {"s16", 1}}, 1, {{"boss", "unlock"}}, 1},
        KeysCase{{{"s06", 1}}, 0, {{"boss", "unlock"}}, 0}));

TEST_F(StageSelect, AllSevenBossesBeatenLetTheSwipeReachTheLastPageOnly)
{
    for (i32 nChapter = 0; nChapter < 7; ++nChapter)
        SetKey(Vozurur::StageKey(nChapter, 6).c_str(), 2);
    Enter();
    Core::FuiPageView* const pages = Pages();
    EXPECT_EQ(7, pages->m_nMaxPage) << "p counts seven beaten bosses; page 6 is the last there is";
    pages->SetCurrentPage(6);
    Frame();
    EXPECT_EQ(6, pages->GetCurrentPageIndex());
    EXPECT_EQ("6", SavedValue("currentpage"));
}

TEST_F(StageSelect, ABossOpensAtAShowOneChapterAShowAndTakesNoClickWhileOpening)
{
    // Chapter 0's boss and chapter 2's (its previous boss beaten) both qualify.
    SetKey("s16", 2);
    Vozurur::HeroData::getInstance()->m_nStars = std::max(StarsNeeded(0), StarsNeeded(2));
    Enter();
    EXPECT_TRUE(BossOpening(0));
    EXPECT_EQ(1, Key("s06"));
    EXPECT_EQ("1", SavedValue("s06"));
    EXPECT_EQ(0, Key("s26")) << "one boss a show";
    EXPECT_FALSE(BossOpening(2));
    EXPECT_EQ(std::vector<std::string>{"boss1:boss1-star"}, m_Analytics.m_Events);

    // A click while it opens is ignored; once open it starts the boss stage.
    ClickOnPage(0, "boss");
    EXPECT_EQ("MainWindow", TopName());
    EXPECT_TRUE(m_Builds.m_Builds.empty());
    Core::Root* const root = Core::Root::getInstance();
    const float fSavedFrameTime = root->fFrameTime;
    root->fFrameTime = FRAME_TIME;
    for (int i = 0; i < 240 && BossOpening(0); ++i) {
        Core::CutScene::UpdateRunningSequences();
        Frame();
    }
    root->fFrameTime = fSavedFrameTime;
    ASSERT_FALSE(BossOpening(0));
    EXPECT_EQ("unlock", Look(0, "boss")) << "the sequence ends on the open look";

    Select()->onShow(); // the following show
    EXPECT_TRUE(BossOpening(2));
    EXPECT_EQ(1, Key("s26"));

    ClickOnPage(0, "boss");
    ASSERT_EQ(1u, m_Builds.m_Builds.size());
    EXPECT_EQ(MapFileOf(0, 6), m_Builds.m_Builds[0].m_MapFile);
    EXPECT_EQ("game", TopName());
}

struct BossClickCase
{
    i32 key;
    u32 starsBelowNeed; // 0: exactly the stars needed
    bool starts;
};

class StageSelectBossClick : public StageSelect, public ::testing::WithParamInterface<BossClickCase>
{
};

TEST_P(StageSelectBossClick, ABossClickNeedsItsKeyOrTheStarsAndWritesNothing)
{
    const BossClickCase& c = GetParam();
    SetKey("s06", 2); // chapter 1's boss may open
    SetKey("s16", c.key);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nStars = 0; // nothing opens at the show
    Enter();
    const i32 nAfterShow = Key("s16");
    hero->m_nStars = StarsNeeded(1) - c.starsBelowNeed;
    ClickOnPage(1, "boss");
    EXPECT_EQ(c.starts ? 1u : 0u, m_Builds.m_Builds.size());
    EXPECT_EQ(c.starts ? "game" : "MainWindow", TopName());
    EXPECT_EQ(nAfterShow, Key("s16")) << "the click writes no key";
    EXPECT_EQ(6, Vozurur::LevelTable::getInstance()->m_nStage) << "the stage is set either way";
}

INSTANTIATE_TEST_SUITE_P(Keys, StageSelectBossClick,
                         ::testing::Values(BossClickCase{0, 1, false}, BossClickCase{0, 0, true},
                                           BossClickCase{1, 1, true}, BossClickCase{2, 5, true}));

TEST_F(StageSelect, TheFirstBossWinBringsUpTheNextChapterOnce)
{
    SetKey("s06", 2);
    SetKey("currentpage", 0);
    Vozurur::LevelTable::getInstance()->m_bFirstBossWin = true;
    Enter();
    EXPECT_EQ(1, Pages()->GetCurrentPageIndex());
    EXPECT_EQ(1, Pages()->m_nMaxPage);
    EXPECT_FALSE(Vozurur::LevelTable::getInstance()->m_bFirstBossWin);
    EXPECT_EQ("1", SavedValue("currentpage"));
    Select()->onShow();
    Frame();
    EXPECT_EQ(1, Pages()->GetCurrentPageIndex()) << "the saved page, no further";
}

struct StartCase
{
    bool normal;
    i32 chapter;
    const char* button;
    i32 stage;
    const char* map;
};

class StageSelectStart : public StageSelect, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StageSelectStart, AStageButtonStartsItsStageWithTheTablesMapAndMusic)
{
    const StartCase& c = GetParam();
    SetKey("normal", c.normal ? 1 : 0);
    Vozurur::Player* const hero = MakeHero();
    Enter();
    ForcedRandom forced(2);
    // A locked button is disabled, not unbound: the click itself starts the stage.
    ClickOnPage(c.chapter, c.button);
    ASSERT_EQ(1u, m_Builds.m_Builds.size());
    EXPECT_EQ(c.map, m_Builds.m_Builds[0].m_MapFile);
    EXPECT_EQ(u32(c.chapter), m_Builds.m_Builds[0].m_nChapter);
    EXPECT_EQ(m_pScene, m_Builds.m_Builds[0].m_pScene);
    const Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    EXPECT_EQ(c.chapter, levels->m_nChapter);
    EXPECT_EQ(c.stage, levels->m_nStage);
    EXPECT_EQ("vozurur2.mp3", Vozurur::SoundMgr::getInstance()->m_strStageMusic);
    EXPECT_EQ((std::vector<std::pair<i32, i32>>{{1, 3}}), forced.m_Ranges);
    EXPECT_EQ("game", TopName());
    EXPECT_FALSE(hero->isLocked()) << "only a boss stage holds the hero";
}

INSTANTIATE_TEST_SUITE_P(Rows, StageSelectStart,
                         ::testing::Values(StartCase{true, 2, "level4", 3, "map/c2s3.tmap"}, // row 17
                                           StartCase{true, 0, "level1", 0, "map/c0s0.tmap"},
                                           StartCase{false, 4, "level6", 5, "map/c4s5-nm.tmap"}));

class StageSelectBossStage : public StageSelect, public ::testing::WithParamInterface<std::pair<i32, const char*>>
{
};

TEST_P(StageSelectBossStage, ABossStageLocksTheHeroAndPicksItsMusic)
{
    const i32 nChapter = GetParam().first;
    SetKey(Vozurur::StageKey(nChapter, 6).c_str(), 1);
    Vozurur::Player* const hero = MakeHero();
    Enter();
    ClickOnPage(nChapter, "boss");
    ASSERT_EQ(1u, m_Builds.m_Builds.size());
    EXPECT_EQ(MapFileOf(nChapter, 6), m_Builds.m_Builds[0].m_MapFile);
    EXPECT_EQ(GetParam().second, Vozurur::SoundMgr::getInstance()->m_strStageMusic);
    EXPECT_TRUE(hero->isLocked());
    EXPECT_TRUE(Vozurur::wd_customs_game::isHoldPending());
    EXPECT_EQ(0.0f, Vozurur::wd_customs_game::getHoldTimer());
}

INSTANTIATE_TEST_SUITE_P(Chapters, StageSelectBossStage,
                         ::testing::Values(std::make_pair(6, "finalboss.mp3"), std::make_pair(3, "boss.mp3"),
                                           std::make_pair(0, "boss.mp3")));

TEST_F(StageSelect, AnEmptyMapCellDrawsANumberedMapNeverOneOfTheFirstTwoAgain)
{
    InstallMapTables({17});
    {
        ForcedRandom forced(257);
        Enter();
        ClickOnPage(2, "level4");
        ASSERT_EQ(1u, m_Builds.m_Builds.size());
        EXPECT_EQ("map/level25.tmap", m_Builds.m_Builds[0].m_MapFile);
        forced.set(20);
        Vozurur::wd_customs_game* const display =
            dynamic_cast<Vozurur::wd_customs_game*>(Find("game")->GetDelegate());
        display->startStage(2);
        ASSERT_EQ(2u, m_Builds.m_Builds.size());
        EXPECT_EQ("map/level02.tmap", m_Builds.m_Builds[1].m_MapFile);
    }
    // From now on 25 and 2 never come up, whatever the draws.
    Utils::Random::Seed(20261215);
    std::set<std::string> drawn;
    Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    for (int i = 0; i < 400; ++i)
        drawn.insert(levels->chooseMapFile(2, 3));
    EXPECT_EQ(0u, drawn.count("map/level25.tmap"));
    EXPECT_EQ(0u, drawn.count("map/level02.tmap"));
    EXPECT_GT(drawn.size(), 20u);
    for (const std::string& map : drawn)
        EXPECT_TRUE(map >= "map/level03.tmap" && map <= "map/level42.tmap") << map;
}

TEST_F(StageSelect, TheFirstRunStartsTheFirstStageAtOnce)
{
    Vozurur::GameSettings()->SetBool(Utils::String("first"), true);
    Enter();
    ASSERT_EQ(1u, m_Builds.m_Builds.size());
    EXPECT_EQ(MapFileOf(0, 0), m_Builds.m_Builds[0].m_MapFile);
    EXPECT_EQ("game", TopName());
    EXPECT_EQ("0", SavedValue("first"));
    for (const std::string& fade : m_Audio.m_Music.m_Fades)
        EXPECT_NE("palace.mp3@0.3", fade) << "the stage music, not the select's";
}

// The hit points of the game mode's monster table, in id order.
std::vector<u32> MonsterHitPoints()
{
    std::vector<u32> hitPoints;
    for (const auto& monster : Vozurur::AMode::getInstance()->m_MonstersById)
        hitPoints.push_back(monster.second->m_nHP);
    return hitPoints;
}

TEST_F(StageSelect, TheToggleSwapsTheLooksAfterReloadingTheMonsters)
{
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    m_bMonstersLoaded = true;
    mode->loadMonsterTable(true);
    const std::vector<u32> normal = MonsterHitPoints();
    mode->loadMonsterTable(false);
    const std::vector<u32> nightmare = MonsterHitPoints();
    mode->loadMonsterTable(true);
    ASSERT_NE(normal, nightmare) << "the shipped tables differ";

    Enter();
    Click(Find("MainWindow"), "bt-nm");
    EXPECT_EQ(nightmare, MonsterHitPoints());
    EXPECT_EQ("hard", TopName());
    EXPECT_EQ("0", SavedValue("normal"));
    EXPECT_EQ(std::vector<std::string>{"nightmare:change-in"}, m_Analytics.m_Events);
    ASSERT_NE(nullptr, Pages("hard")) << "the nightmare look builds its own pages";
    EXPECT_EQ(7u, Pages("hard")->GetItems().size());
    EXPECT_TRUE(Find("hard")->GetControlOf<Core::FuiButton>(Utils::String("bt-nm"))->IsToggled());

    Click(Find("hard"), "bt-nm");
    EXPECT_EQ(normal, MonsterHitPoints());
    EXPECT_EQ("MainWindow", TopName());
    EXPECT_EQ("1", SavedValue("normal"));
    EXPECT_EQ((std::vector<std::string>{"nightmare:change-in", "nightmare:change-out"}), m_Analytics.m_Events);
    EXPECT_FALSE(Find("MainWindow")->GetControlOf<Core::FuiButton>(Utils::String("bt-nm"))->IsToggled());
}

TEST_F(StageSelect, NightmareSavedBringsUpTheHardLookAtTheShow)
{
    SetKey("normal", 0);
    Enter();
    Frame();
    EXPECT_EQ("hard", TopName());
    EXPECT_TRUE(Find("MainWindow")->GetControlOf<Core::FuiButton>(Utils::String("bt-nm"))->IsToggled());
}

class StageSelectCountdown : public StageSelect, public ::testing::WithParamInterface<i64>
{
};

TEST_P(StageSelectCountdown, TheVideoCountdownFollowsTheLastVideo)
{
    const i64 nSecondsAgo = GetParam();
    const i64 nBefore = Utils::Time::Now().Get();
    Vozurur::GameSettings()->SetUInt(Utils::String("lastime"), u32(nBefore - nSecondsAgo));
    Enter();
    const i64 nAfter = Utils::Time::Now().Get();
    // The show read the clock somewhere between; one frame has counted down since.
    const float fCooldown = Select()->getVideoCooldown();
    const i64 nLeastElapsed = nSecondsAgo, nMostElapsed = nSecondsAgo + (nAfter - nBefore);
    if (nLeastElapsed > 179) {
        EXPECT_EQ(0.0f, fCooldown);
        return;
    }
    EXPECT_LE(fCooldown, float(180 - nLeastElapsed));
    EXPECT_GE(fCooldown, float(180 - nMostElapsed) - 0.1f);
}

// 10 s ago leaves 170 s; 180 s or more, nothing; a time ahead of the clock, more than 180 s.
INSTANTIATE_TEST_SUITE_P(LastVideo, StageSelectCountdown, ::testing::Values(10, 180, 5000, -100));

TEST_F(StageSelect, TheCountdownShowsWholeSecondsAndAVideoRestartsIt)
{
    Enter();
    Core::FuiWindow* const window = Find("MainWindow");
    struct Case
    {
        float left;
        const char* shown;
    };
    const Case cases[] = {{75.4f, "1:15"}, {9.9f, "0:09"}, {0.01f, "0:00"}, {0.0f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Vozurur::VideoOffer offer;
        offer.m_fVideoCooldown = c.left > 0.0f ? c.left + FRAME_TIME : 0.0f;
        offer.update(window, FRAME_TIME);
        EXPECT_EQ(c.shown, Text(window->GetControl(Utils::String("tapjoy"))));
    }

    // Available: the click plays a video; its reward restarts the countdown.
    Vozurur::GameSettings()->SetUInt(Utils::String("lastime"), 0);
    Select()->onShow();
    ASSERT_EQ(0.0f, Select()->getVideoCooldown());
    Click(window, "tapjoy");
    EXPECT_EQ(std::vector<std::string>{"DirectVideo"}, m_pAds->m_Commands);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->m_nGolds = 100;
    EarnVideo(40);
    EXPECT_EQ(140u, hero->m_nGolds);
    EXPECT_EQ(180.0f, Select()->getVideoCooldown());
    EXPECT_NE("", SavedValue("lastime"));
    Click(window, "tapjoy");
    EXPECT_EQ(1u, m_pAds->m_Commands.size()) << "not again during the cooldown";
    Frame();
    EXPECT_EQ("2:59", Text(window->GetControl(Utils::String("tapjoy"))));
}

TEST_F(StageSelect, TheChapterTitleTakesOnlyItsNumberFromTheLanguageText)
{
    // Conversions other than the number are the content's text, not a format.
    TestSupport::TempFolder folder("stage-title");
    TestSupport::DbcWriter writer({"key", "en", "fr", "es", "zh_hans"});
    writer.AddRow({"stage", "%s Book %d of %n", "x", "x", "x"});
    TestSupport::WriteFile(folder.path() + "/stage-title.dbc", writer.Bytes());
    Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(folder.path().c_str()));
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    pack->SetFile(Utils::String("stage-title.dbc"));
    ASSERT_EQ(0u, pack->Load(0));
    Enter();
    EXPECT_EQ("%s Book 3 of %n", Text(OnPage(2, "stage")));
    pack->SetFile(Utils::String("data/language.dbc"));
    ASSERT_EQ(0u, pack->Load(0));
}

TEST_F(StageSelect, ASavedPageBeyondTheChaptersLeavesTheFirstPage)
{
    SetKey("currentpage", 12);
    Enter();
    EXPECT_EQ(0, Pages()->GetCurrentPageIndex());
}

TEST_F(StageSelect, ShopOpensOverTheSelectAndBackGoesToTheTown)
{
    Enter();
    Click(Find("MainWindow"), "shop");
    EXPECT_EQ("shop", TopName());
    EXPECT_NE(nullptr, Find("MainWindow")) << "the select stays under it";
    EXPECT_EQ("", SwitchedTo());
    m_pScene->HideWindow(Find("shop"), Utils::String());
    Frame();
    Click(Find("MainWindow"), "back");
    EXPECT_EQ("game", SwitchedTo());
}

} // namespace
