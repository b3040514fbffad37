#pragma once
// The stage select, one controller for each of its two looks: "MainWindow"
// (normal difficulty, the scene's main window) and "hard" (nightmare). Seven
// chapter pages of six stage buttons and a boss button, built from the page
// view's template and the saved stage keys; the difficulty toggle, the shop,
// the rewarded video, and the stage start that every road into play takes.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Services/voz_VideoReward.h"
#include "Vozurur/Windows/voz_StageProgress.h"
#include "Vozurur/Windows/voz_VideoOffer.h"

namespace Core {
class FuiObjButton;
class FuiPageView;
class GameObject;
} // namespace Core

namespace Vozurur {

class wd_customs_MainWindow : public Core::FuiWindowDelegate, public IVideoReward
{
public:
    static constexpr const char* PAGE_VIEW = "ChooseCustom";
    static constexpr u32 STAGE_BUTTONS = 6;

    wd_customs_MainWindow() = default;

    void onCreate() override;
    void onDestroy() override;
    void onShow() override;
    void onUpdate(float fDeltaTime) override;

    void onVideoReward(u32 nPoints) override;

    u64 onBack(u64, u64, u64);
    u64 onToggleDifficulty(u64, u64, u64);
    u64 onShop(u64, u64, u64);
    u64 onVideo(u64, u64, u64);
    // Page view event: the page turned to, from 0.
    u64 onPageChanged(u64, u64 nPage, u64);
    // The stage buttons of a page, one member each (the stage from 0); the
    // user value is the page's chapter.
    template <i32 STAGE> u64 onStage(u64, u64, u64 nChapter)
    {
        startStageButton(STAGE, nChapter);
        return 0;
    }
    u64 onBoss(u64, u64, u64 nChapter);

    // Opens the first chapter's boss whose stars are reached (and whose
    // previous boss is beaten), at most one a call.
    void unlockBosses();
    // Starts the level table's current stage of the chapter: the music it
    // will play, "game" pushed, its stage built.
    void enterStage(i32 nChapter);

    float getVideoCooldown() const { return m_Video.m_fVideoCooldown; }

protected:
    ~wd_customs_MainWindow() override = default;

private:
    void startStageButton(i32 nStage, u64 nChapter);
    // Makes the seven pages from the template and hands them to the page view.
    void buildPages(Core::FuiPageView* pageView);
    void buildPage(Core::GameObject* page, i32 nChapter, const BossUnlockTable& unlock);

    VideoOffer m_Video;
    Core::FuiObjButton* m_BossButtons[CHAPTER_COUNT] = {}; // on the pages; not owned
};

} // namespace Vozurur
