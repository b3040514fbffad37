#include "Vozurur/Windows/voz_wd_customs_sccussed.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Shell/aux_MessageBox.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_StageProgress.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const NEXT_PANEL = "1-1";
const char* const REVIEW_KEY = "revive"; // 1 once a review was accepted
// The last ordinary stage: "next" leads on only with the stars its boss needs.
const i32 LAST_ORDINARY_STAGE = 5;

const Utils::String& Text(const char* key)
{
    return Core::LanguagePack::getInstance()->GetString(Utils::String(key));
}

// The key flag cleared, every listener told, changed or not.
void DropKey()
{
    HeroData::getInstance()->setHasKey(false);
}

// The review box; a box without its first button's text cannot be shown, so
// nothing is asked then (logged) and the callback goes.
void AskReview(const char* firstButton, const char* secondButton, Utils::CFuncPtrWrapper* firstCallback,
               Utils::CFuncPtrWrapper* secondCallback)
{
    const Utils::String& first = Text(firstButton);
    if (first.empty()) {
        Utils::LogError("wd_customs_sccussed: the language has no text for [%s]; the review box is not shown.",
                        firstButton);
        Utils::SafeRelease(firstCallback);
        Utils::SafeRelease(secondCallback);
        return;
    }
    Aux::MessageBox::getInstance()->InitBox(Text("reviewtitle"), Text("reviewtxt"), first,
                                            secondButton ? Text(secondButton) : Utils::String(), firstCallback,
                                            secondCallback);
}

// The review box may be answered after the window has gone (a new scene, a
// restart): its buttons call a controller that lives as long as the program,
// since they read nothing of a window.
wd_customs_sccussed* ReviewController()
{
    struct Lasting : public wd_customs_sccussed
    {
        ~Lasting() override = default;
    };
    static Lasting s_Controller;
    return &s_Controller;
}

} // namespace

void wd_customs_sccussed::onCreate()
{
    if (SoundMgr::getInstance()->m_bMusicOn)
        PlayWindowMusic("");
    AMode::getInstance()->pause();
    playStarAnimations();
    BindControl(this, "quit", EVENT_CLICK, &wd_customs_sccussed::onQuit);
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String(NEXT_PANEL)) : nullptr;
    BindNode(ChildOf(panel, "next"), EVENT_CLICK, this, &wd_customs_sccussed::onNext);
    BindNode(ChildOf(panel, "restart"), EVENT_CLICK, this, &wd_customs_sccussed::onRestart);
    recordStage();
    gateBossStage();
    const LevelTable* const levels = LevelTable::getInstance();
    if (levels->m_nChapter == 0 && levels->m_nStage == 0 && panel)
        panel->setVisible(false);
    offerReview();
}

void wd_customs_sccussed::playStarAnimations()
{
    Core::FuiWindow* const window = GetWindow();
    const u32 nStars = HeroData::getInstance()->m_nStageStars;
    PlayWindowAnimation(window, "play-star1");
    if (nStars == 1)
        return;
    // With two stars and monsters left, the second star won is the pick-up's.
    if (nStars == 2) {
        PlayWindowAnimation(window, AMode::getInstance()->m_nLivingMonsters != 0 ? "play-star3" : "play-star2");
        return;
    }
    PlayWindowAnimation(window, "play-star2");
    PlayWindowAnimation(window, "play-star3");
}

void wd_customs_sccussed::recordStage()
{
    const LevelTable* const levels = LevelTable::getInstance();
    HeroData* const hero = HeroData::getInstance();
    const i32 nOld = ReadStageKey(levels->m_nChapter, levels->m_nStage);
    const u32 nStars = hero->m_nStageStars;
    if (nOld != 0 && i64(nStars) <= i64(nOld))
        return;
    Aux::AnalyticsMgr::getInstance()->LogEvent(
        Utils::String::Format("stage%d", levels->m_nChapter + 1),
        Utils::String::Format("stage%d-%d-%u", levels->m_nChapter + 1, levels->m_nStage + 1, nStars));
    GameSettings()->SetInt(StageKey(levels->m_nChapter, levels->m_nStage), i32(nStars));
    // A boss stage's key holds its lock state: it adds nothing to the total.
    // A damaged negative key counts as never cleared rather than wrapping the total.
    if (levels->m_nStage != LevelTable::BOSS_STAGE)
        hero->m_nStars += nOld > 0 ? nStars - u32(nOld) : nStars;
    hero->save();
}

void wd_customs_sccussed::gateBossStage()
{
    const LevelTable* const levels = LevelTable::getInstance();
    if (levels->m_nStage != LAST_ORDINARY_STAGE)
        return;
    if (HeroData::getInstance()->m_nStars >= BossUnlockTable().starsNeeded(levels->m_nChapter))
        return;
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String(NEXT_PANEL)) : nullptr;
    BindNode(ChildOf(panel, "next"), EVENT_CLICK, this, &wd_customs_sccussed::onRestart);
}

void wd_customs_sccussed::offerReview()
{
    const LevelTable* const levels = LevelTable::getInstance();
    const bool bReviewStage = levels->m_nChapter == 0 ? levels->m_nStage == 1 : levels->m_nStage == 0;
    if (!bReviewStage || GameSettings()->GetInt(Utils::String(REVIEW_KEY), 0) != 0 ||
        !Aux::AppInfo::getInstance()->CanPostReview())
        return;
    AskReview("reviewcancel", "reviewok", nullptr,
              Utils::MakeCallback(ReviewController(), &wd_customs_sccussed::onReviewAccepted));
}

u64 wd_customs_sccussed::onQuit(u64, u64, u64)
{
    DropKey();
    OpenScene("game");
    return 0;
}

u64 wd_customs_sccussed::onNext(u64, u64, u64)
{
    OpenScene("customs");
    return 0;
}

u64 wd_customs_sccussed::onRestart(u64, u64, u64)
{
    DropKey();
    rebuildStage();
    return 0;
}

void wd_customs_sccussed::rebuildStage()
{
    Core::CScene* const scene = GetScene();
    AMode* const mode = AMode::getInstance();
    mode->unloadLevel(scene);
    if (scene)
        scene->PushWindow(Utils::String("game"));
    LevelTable* const levels = LevelTable::getInstance();
    const Utils::String mapFile = levels->chooseMapFile(levels->m_nChapter, levels->m_nStage);
    mode->buildLevel(scene, mapFile.c_str(), u32(levels->m_nChapter));
    if (levels->m_nStage % LevelTable::STAGES_PER_CHAPTER == LevelTable::BOSS_STAGE && scene)
        PlayWindowAnimation(scene->FindWindow(Utils::String("game")), "stage_boss");
    DropKey();
}

u64 wd_customs_sccussed::onReviewAccepted(u64, u64, u64)
{
    Utils::Settings* const settings = GameSettings();
    settings->SetInt(Utils::String(REVIEW_KEY), 1);
    settings->Save();
    Aux::AppInfo::getInstance()->PostReview();
    AskReview("reviewok", nullptr, Utils::MakeCallback(ReviewController(), &wd_customs_sccussed::onReviewThanks),
              nullptr);
    return 0;
}

u64 wd_customs_sccussed::onReviewThanks(u64, u64, u64)
{
    HeroData* const hero = HeroData::getInstance();
    hero->setReliveCoin(hero->m_nReliveCoins + REVIEW_REWARD);
    hero->save();
    return 0;
}

} // namespace Vozurur
