#pragma once
// A keyframe animation of a 2D skeleton: its time range picks the part of
// the skeleton's tracks it plays. Running, it only marks the skeleton's pose
// dirty and becomes its current animation; the skeleton applies the pose
// when it refreshes before drawing. Stopping or resetting it stops its
// particle notifies' systems and reverts its attachment changes.
#include "Engine/Scene/core_Animation.h"

namespace Core {

class Skeleton2D;

class Ske2DAnim : public Animation
{
public:
    static constexpr const char* TYPE_NAME = "Ske2DAnim";

    // One reference; the current time is the start.
    static Ske2DAnim* create(Skeleton2D* skeleton, float fStart, float fEnd);

    Skeleton2D* getSkeleton() const { return m_pSkeleton; }
    void setSkeleton(Skeleton2D* skeleton) { m_pSkeleton = skeleton; }
    // Every bone with a track takes its pose at the current time.
    void applyPose();

    // Kept by the skeleton: running does not hand over its reference.
    bool isAutoRelease() const override;
    void stop() override;

protected:
    Ske2DAnim();
    ~Ske2DAnim() override = default;

    void apply(float fFrameTime) override;
    void onReset() override;

private:
    // Stop-particles notifies fire; attachment changes that fired are reverted.
    void settleNotifies();

    Skeleton2D* m_pSkeleton = nullptr; // not owned: the skeleton owns its animations
};

} // namespace Core
