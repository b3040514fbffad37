#pragma once
// The stage cleared: play stops, the stars won show, the stage's best result
// and the hero's star total are recorded, the review prompt may come, and the
// player goes back to the town, on to the stage select or plays the stage again.
#include "Engine/UI/core_FuiWindowDelegate.h"

namespace Vozurur {

class wd_customs_sccussed : public Core::FuiWindowDelegate
{
public:
    // Relive coins for an accepted review.
    static constexpr u32 REVIEW_REWARD = 10;

    wd_customs_sccussed() = default;

    void onCreate() override;

    u64 onQuit(u64, u64, u64);
    u64 onNext(u64, u64, u64);
    u64 onRestart(u64, u64, u64);
    // The same stage again in this scene: no hero lock, no hold, no music.
    void rebuildStage();
    u64 onReviewAccepted(u64, u64, u64);
    u64 onReviewThanks(u64, u64, u64);

protected:
    ~wd_customs_sccussed() override = default;

private:
    void playStarAnimations();
    void recordStage();
    void gateBossStage();
    void offerReview();
};

} // namespace Vozurur
