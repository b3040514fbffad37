#pragma once
// The descriptors that animation and notify descriptors of other modules build
// on. Skeleton animations and their notifies count frames at 30 a second.
#include "Component/cu_Class.h"

namespace Core {

class Animation;

// Seconds to frames: t x 30 + 0.5, truncated; a time before 0 (or not a
// number) gives frame 0, one past the last u32 frame gives the last.
u32 SecondsToFrames(float fSeconds);
float FramesToSeconds(u32 nFrames);

// "Core.Animation": the registration name, "Name".
class FClass_Animation : public CU::FCComponent
{
public:
    FClass_Animation();
};

// The keyframe animations of 2D skeletons and of models: "Start" and "End" in
// frames, "Speed" as stored.
class FClass_KeyframeAnimation : public FClass_Animation
{
public:
    FClass_KeyframeAnimation();

    u32 getStart(CU::Component* component) const;
    // The start moves and the animation goes back to it.
    void setStart(CU::Component* component, const u32& nFrame);
    u32 getEnd(CU::Component* component) const;
    void setEnd(CU::Component* component, const u32& nFrame);
    float getSpeed(CU::Component* component) const;
    void setSpeed(CU::Component* component, const float& fSpeed);
};

// "Core.AnimationNotify": "Frame", the notify's time in frames of its owner (a
// sprite animation's frame interval, or 30 a second on a 2D skeleton animation).
class FClass_AnimationNotify : public CU::FCComponent
{
public:
    FClass_AnimationNotify();

    // 0 without owner or for an owner of another kind.
    u32 getFrame(CU::Component* component) const;
    // No change without owner or for an owner of another kind.
    void setFrame(CU::Component* component, const u32& nFrame);
};

} // namespace Core
