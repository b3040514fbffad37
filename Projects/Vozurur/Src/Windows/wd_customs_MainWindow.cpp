#include "Vozurur/Windows/voz_wd_customs_MainWindow.h"

#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_ObjTemplate.h"
#include "Engine/UI/core_FuiObjButton.h"
#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace Vozurur {

namespace {

const char* const SELECT_MUSIC = "palace.mp3";
const char* const LAST_BOSS_MUSIC = "finalboss.mp3";
const char* const BOSS_MUSIC = "boss.mp3";
const char* const PAGE_KEY = "currentpage";
const char* const NORMAL_KEY = "normal";
const char* const FIRST_RUN_KEY = "first";
const char* const UNLOCK_SEQUENCE = "unlockto";
const char* const STAGE_BUTTON_NAMES[wd_customs_MainWindow::STAGE_BUTTONS] = {"level1", "level2", "level3",
                                                                              "level4", "level5", "level6"};
const i32 LAST_CHAPTER = CHAPTER_COUNT - 1;
const u32 NORMAL_STATE = 0;

Utils::Settings* Settings()
{
    return GameSettings();
}

// The page last shown; a value beyond the pages is refused by the page view.
i32 SavedPage()
{
    return i32(Settings()->GetUInt64(Utils::String(PAGE_KEY), 0));
}

void SetLabel(Core::Node* node, const Utils::String& text)
{
    if (Core::TextLabel* const label = LabelOf(node))
        label->setText(text);
}

void SetLook(Core::FuiObjButton* button, const Utils::String& look)
{
    if (button)
        button->SetStateAnim(NORMAL_STATE, look);
}

// The language text "stage" with the chapter's number (from 1) in its "%d".
// The text is the content's, so it is never used as a format: any other
// conversion in it shows as written.
Utils::String ChapterTitle(i32 nChapter)
{
    Utils::String title = Core::LanguagePack::getInstance()->GetString(Utils::String("stage"));
    const size_t at = title.find("%d");
    if (at != std::string::npos)
        title.replace(at, 2, Utils::String::Format("%d", nChapter + 1));
    return title;
}

Utils::String StarLook(i32 nStars)
{
    return Utils::String::Format("star%d", nStars);
}

} // namespace

void wd_customs_MainWindow::onCreate()
{
    BindControl(this, "back", EVENT_CLICK, &wd_customs_MainWindow::onBack);
    BindControl(this, "bt-nm", EVENT_CLICK, &wd_customs_MainWindow::onToggleDifficulty);
    BindControl(this, "shop", EVENT_CLICK, &wd_customs_MainWindow::onShop);
    BindControl(this, VideoOffer::BUTTON, EVENT_CLICK, &wd_customs_MainWindow::onVideo);
    Core::FuiWindow* const window = GetWindow();
    Core::FuiPageView* const pageView = window ? window->GetPageView(Utils::String(PAGE_VIEW)) : nullptr;
    if (!pageView) {
        Utils::LogError("wd_customs_MainWindow: the window has no page view [%s]; no chapter is shown.", PAGE_VIEW);
        return;
    }
    BindNode(pageView, EVENT_PAGE_CHANGE, this, &wd_customs_MainWindow::onPageChanged);
    buildPages(pageView);
}

void wd_customs_MainWindow::buildPages(Core::FuiPageView* pageView)
{
    Core::ObjTemplate pageTemplate;
    if (!pageTemplate.load(pageView->GetTemplate())) {
        Utils::LogError("wd_customs_MainWindow: cannot load the page template [%s].", pageView->GetTemplate().c_str());
        return;
    }
    std::vector<Core::FuiPageView::SItemInfo> pages;
    i32 nBeaten = 0;
    {
        const BossUnlockTable unlock;
        for (i32 nChapter = 0; nChapter < CHAPTER_COUNT; ++nChapter) {
            Core::GameObject* const page = dynamic_cast<Core::GameObject*>(pageTemplate.createInstance());
            if (!page) {
                Utils::LogError("wd_customs_MainWindow: the template [%s] makes no game object.",
                                pageView->GetTemplate().c_str());
                break;
            }
            buildPage(page, nChapter, unlock);
            if (ReadStageKey(nChapter, LevelTable::BOSS_STAGE) == BOSS_BEATEN)
                ++nBeaten;
            Core::FuiPageView::SItemInfo item;
            item.node = page; // the page view takes this reference
            pages.push_back(item);
        }
    }
    pageView->SetItems(pages);
    pageView->m_nMinPage = 0;
    pageView->m_nMaxPage = nBeaten;
    if (!pages.empty())
        pageView->SetCurrentPage(SavedPage());
    SetNumberLabel(GetWindow(), "Node-7", i32(HeroData::getInstance()->m_nStars));
}

void wd_customs_MainWindow::buildPage(Core::GameObject* page, i32 nChapter, const BossUnlockTable& unlock)
{
    typedef u64 (wd_customs_MainWindow::*StageCallback)(u64, u64, u64);
    static const StageCallback STAGE_CALLBACKS[STAGE_BUTTONS] = {
        &wd_customs_MainWindow::onStage<0>, &wd_customs_MainWindow::onStage<1>, &wd_customs_MainWindow::onStage<2>,
        &wd_customs_MainWindow::onStage<3>, &wd_customs_MainWindow::onStage<4>, &wd_customs_MainWindow::onStage<5>};

    Core::FuiObjButton* const boss = dynamic_cast<Core::FuiObjButton*>(page->findNode(Utils::String("boss")));
    BindNode(boss, EVENT_CLICK, this, &wd_customs_MainWindow::onBoss, u64(nChapter));
    m_BossButtons[nChapter] = boss;
    Core::FuiObjButton* stages[STAGE_BUTTONS] = {};
    for (u32 i = 0; i < STAGE_BUTTONS; ++i) {
        stages[i] = dynamic_cast<Core::FuiObjButton*>(page->findNode(Utils::String(STAGE_BUTTON_NAMES[i])));
        if (!stages[i])
            Utils::LogError("wd_customs_MainWindow: the page template has no stage button [%s].", STAGE_BUTTON_NAMES[i]);
        BindNode(stages[i], EVENT_CLICK, this, STAGE_CALLBACKS[i], u64(nChapter));
        SetLabel(stages[i], Utils::String::Format("%u", i + 1));
    }
    SetLabel(page->findNode(Utils::String("stage")), ChapterTitle(nChapter));

    i32 keys[LevelTable::STAGES_PER_CHAPTER];
    for (i32 nStage = 0; nStage < LevelTable::STAGES_PER_CHAPTER; ++nStage)
        keys[nStage] = ReadStageKey(nChapter, nStage);

    // The first stage is open in the first chapter and once the previous boss is beaten.
    if (keys[0] != 0)
        SetLook(stages[0], StarLook(keys[0]));
    else if (nChapter == 0 || ReadStageKey(nChapter - 1, LevelTable::BOSS_STAGE) == BOSS_BEATEN)
        SetLook(stages[0], Utils::String("unlock"));
    else
        SetLook(stages[0], Utils::String("lock"));
    // A later stage opens once the one before is cleared.
    for (u32 i = 1; i < STAGE_BUTTONS; ++i) {
        if (keys[i] != 0) {
            SetLook(stages[i], StarLook(keys[i]));
        } else if (keys[i - 1] != 0) {
            SetLook(stages[i], Utils::String("unlock"));
        } else {
            SetLook(stages[i], Utils::String("lock"));
            if (stages[i])
                stages[i]->SetEnabled(false);
        }
    }
    const i32 nBossKey = keys[LevelTable::BOSS_STAGE];
    SetLook(boss, Utils::String(nBossKey == BOSS_LOCKED ? "lock" : nBossKey == BOSS_BEATEN ? "pass" : "unlock"));

    Core::GameObject* const bossObject = boss ? boss->GetButtonNode() : nullptr;
    SetLabel(bossObject ? bossObject->findNode(Utils::String("star")) : nullptr,
             Utils::String::Format("%d", i32(unlock.starsNeeded(nChapter))));
}

void wd_customs_MainWindow::onShow()
{
    Utils::Settings* const settings = Settings();
    if (settings->GetBool(Utils::String(FIRST_RUN_KEY), false)) {
        // The very first game starts at once in the first stage.
        settings->SetBool(Utils::String(FIRST_RUN_KEY), false);
        settings->Save();
        LevelTable::getInstance()->m_nStage = 0;
        enterStage(0);
    } else {
        PlayWindowMusic(SELECT_MUSIC);
        ShowBanner(true);
    }

    const bool bNormal = settings->GetBool(Utils::String(NORMAL_KEY), true);
    Core::FuiWindow* const window = GetWindow();
    if (Core::FuiButton* const toggle = window ? window->GetControlOf<Core::FuiButton>(Utils::String("bt-nm")) : nullptr)
        toggle->SetToggled(!bNormal);
    Core::CScene* const scene = GetScene();
    if (!bNormal && scene && !scene->FindWindow(Utils::String("hard")))
        scene->PushWindow(Utils::String("hard"));

    Core::FuiPageView* const pageView = window ? window->GetPageView(Utils::String(PAGE_VIEW)) : nullptr;
    const bool bHasPages = pageView && !pageView->GetItems().empty();
    if (bHasPages)
        pageView->SetCurrentPage(SavedPage());
    LevelTable* const levels = LevelTable::getInstance();
    if (levels->m_bFirstBossWin) {
        // The chapter after the boss just beaten comes up.
        if (bHasPages)
            pageView->SetCurrentPage(SavedPage() + 1);
        levels->m_bFirstBossWin = false;
    }
    unlockBosses();
    m_Video.restartFromSavedTime();
}

void wd_customs_MainWindow::onDestroy()
{
    const Core::FuiWindow* const window = GetWindow();
    if (!window || window->getName() != "MainWindow")
        return;
    AMode::getInstance()->unloadLevel(GetScene());
    ShowBanner(false);
}

void wd_customs_MainWindow::onUpdate(float fDeltaTime)
{
    m_Video.update(GetWindow(), fDeltaTime);
}

void wd_customs_MainWindow::unlockBosses()
{
    const BossUnlockTable unlock;
    const u32 nStars = HeroData::getInstance()->m_nStars;
    for (i32 nChapter = 0; nChapter < CHAPTER_COUNT; ++nChapter) {
        if (ReadStageKey(nChapter, LevelTable::BOSS_STAGE) != BOSS_LOCKED)
            continue;
        if (nChapter > 0 && ReadStageKey(nChapter - 1, LevelTable::BOSS_STAGE) != BOSS_BEATEN)
            continue;
        if (unlock.starsNeeded(nChapter) > nStars)
            continue;
        if (Core::FuiObjButton* const boss = m_BossButtons[nChapter])
            boss->PlaySequence(Utils::String(UNLOCK_SEQUENCE), Utils::String("unlock"), Utils::String());
        Utils::Settings* const settings = Settings();
        settings->SetInt(StageKey(nChapter, LevelTable::BOSS_STAGE), BOSS_OPEN);
        settings->Save();
        Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String::Format("boss%d", nChapter + 1),
                                                   Utils::String::Format("boss%d-star", nChapter + 1));
        return;
    }
}

u64 wd_customs_MainWindow::onBack(u64, u64, u64)
{
    OpenScene("game");
    return 0;
}

u64 wd_customs_MainWindow::onToggleDifficulty(u64, u64, u64)
{
    Utils::Settings* const settings = Settings();
    const bool bNormal = settings->GetBool(Utils::String(NORMAL_KEY), true);
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("nightmare"),
                                               Utils::String(bNormal ? "change-in" : "change-out"));
    AMode::getInstance()->loadMonsterTable(!bNormal);
    settings->SetBool(Utils::String(NORMAL_KEY), !bNormal);
    settings->Save();
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(bNormal ? "hard" : "MainWindow"));
    return 0;
}

u64 wd_customs_MainWindow::onShop(u64, u64, u64)
{
    if (Core::CScene* const scene = CurrentScene())
        scene->ShowWindow(Utils::String("shop"));
    return 0;
}

u64 wd_customs_MainWindow::onVideo(u64, u64, u64)
{
    m_Video.offer();
    return 0;
}

void wd_customs_MainWindow::onVideoReward(u32 nPoints)
{
    m_Video.credit(nPoints);
}

u64 wd_customs_MainWindow::onPageChanged(u64, u64 nPage, u64)
{
    Utils::Settings* const settings = Settings();
    settings->SetInt64(Utils::String(PAGE_KEY), i64(nPage));
    settings->Save();
    return 0;
}

void wd_customs_MainWindow::startStageButton(i32 nStage, u64 nChapter)
{
    LevelTable::getInstance()->m_nStage = nStage;
    enterStage(i32(nChapter));
}

u64 wd_customs_MainWindow::onBoss(u64, u64, u64 nChapter)
{
    // A boss still opening takes no click.
    const Core::FuiObjButton* const sender = dynamic_cast<Core::FuiObjButton*>(CallSender());
    const Core::GameObject* const object = sender ? sender->GetButtonNode() : nullptr;
    Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
    if (cutScene && cutScene->isAnimationRunning(cutScene->getAnimation(Utils::String(UNLOCK_SEQUENCE))))
        return 0;
    const i32 nBossChapter = i32(nChapter);
    LevelTable::getInstance()->m_nStage = LevelTable::BOSS_STAGE;
    if (ReadStageKey(nBossChapter, LevelTable::BOSS_STAGE) != BOSS_LOCKED ||
        HeroData::getInstance()->m_nStars >= BossUnlockTable().starsNeeded(nBossChapter))
        enterStage(nBossChapter);
    return 0;
}

void wd_customs_MainWindow::enterStage(i32 nChapter)
{
    LevelTable* const levels = LevelTable::getInstance();
    levels->m_nChapter = nChapter;
    Utils::String music;
    if (levels->m_nStage == LevelTable::BOSS_STAGE)
        music = nChapter == LAST_CHAPTER ? LAST_BOSS_MUSIC : BOSS_MUSIC;
    else
        music = Utils::String::Format("vozurur%d.mp3", Utils::Random::RangeInt(1, 3));
    SoundMgr::getInstance()->m_strStageMusic = music;
    ShowBanner(false);
    Core::CScene* const scene = GetScene();
    if (!scene)
        return;
    scene->PushWindow(Utils::String("game"));
    const Core::FuiWindow* const display = scene->FindWindow(Utils::String("game"));
    wd_customs_game* const controller = display ? dynamic_cast<wd_customs_game*>(display->GetDelegate()) : nullptr;
    if (!controller) {
        Utils::LogError("wd_customs_MainWindow: the scene has no stage display \"game\"; chapter %d is not built.",
                        nChapter);
        return;
    }
    controller->startStage(nChapter);
}

} // namespace Vozurur
