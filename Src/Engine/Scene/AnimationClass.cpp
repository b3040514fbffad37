#include "Scene/AnimationClass.h"

#include "Component/cu_Property.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {

const float FRAMES_PER_SECOND = 30.0f;

// The frame interval of a sprite animation, read through its descriptor: the
// sprite classes sit above the scene core.
bool GetFrameInterval(Animation* animation, float& fInterval)
{
    const CU::FClass* const descriptor = animation->getClass();
    CU::TProperty<float>* const fps = descriptor ? descriptor->findProperty<float>("FPS") : nullptr;
    if (!fps)
        return false;
    fInterval = fps->getValue(animation);
    return true;
}

// Truncated toward 0 like a plain conversion, but defined for every float.
u32 TruncateToFrame(float fFrame)
{
    if (!(fFrame >= 0.0f))
        return 0;
    if (fFrame >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return u32(fFrame);
}

} // namespace

u32 SecondsToFrames(float fSeconds)
{
    return TruncateToFrame(fSeconds * FRAMES_PER_SECOND + 0.5f);
}

float FramesToSeconds(u32 nFrames)
{
    return float(nFrames) / FRAMES_PER_SECOND;
}

FClass_Animation::FClass_Animation()
{
    setName(EngineClass<Animation>::NAME);
    bind("Name", &Animation::getName, &Animation::setName);
}

FClass_KeyframeAnimation::FClass_KeyframeAnimation()
{
    bind("Start", &FClass_KeyframeAnimation::getStart, &FClass_KeyframeAnimation::setStart);
    bind("End",   &FClass_KeyframeAnimation::getEnd, &FClass_KeyframeAnimation::setEnd);
    bind("Speed", &FClass_KeyframeAnimation::getSpeed, &FClass_KeyframeAnimation::setSpeed);
}

u32 FClass_KeyframeAnimation::getStart(CU::Component* component) const
{
    const Animation* const animation = dynamic_cast<Animation*>(component);
    return animation ? SecondsToFrames(animation->getStartTime()) : 0;
}

void FClass_KeyframeAnimation::setStart(CU::Component* component, const u32& nFrame)
{
    Animation* const animation = dynamic_cast<Animation*>(component);
    if (!animation)
        return;
    animation->setTimeRange(FramesToSeconds(nFrame), animation->getEndTime());
    animation->reset();
}

u32 FClass_KeyframeAnimation::getEnd(CU::Component* component) const
{
    const Animation* const animation = dynamic_cast<Animation*>(component);
    return animation ? SecondsToFrames(animation->getEndTime()) : 0;
}

void FClass_KeyframeAnimation::setEnd(CU::Component* component, const u32& nFrame)
{
    if (Animation* const animation = dynamic_cast<Animation*>(component))
        animation->setTimeRange(animation->getStartTime(), FramesToSeconds(nFrame));
}

float FClass_KeyframeAnimation::getSpeed(CU::Component* component) const
{
    const Animation* const animation = dynamic_cast<Animation*>(component);
    return animation ? animation->getSpeed() : 0.0f;
}

void FClass_KeyframeAnimation::setSpeed(CU::Component* component, const float& fSpeed)
{
    if (Animation* const animation = dynamic_cast<Animation*>(component))
        animation->setSpeed(fSpeed);
}

FClass_AnimationNotify::FClass_AnimationNotify()
{
    setName(EngineClass<AnimationNotify>::NAME);
    bind("Frame", &FClass_AnimationNotify::getFrame, &FClass_AnimationNotify::setFrame);
}

u32 FClass_AnimationNotify::getFrame(CU::Component* component) const
{
    const AnimationNotify* const notify = dynamic_cast<AnimationNotify*>(component);
    Animation* const owner = notify ? notify->getAnimation() : nullptr;
    if (!owner)
        return 0;
    const Utils::String& type = owner->getTypeName();
    float fInterval = 0.0f;
    if (type == "SpriteAnim" && GetFrameInterval(owner, fInterval))
        return TruncateToFrame(notify->getTime() / fInterval + 0.5f);
    if (type == "Ske2DAnim")
        return SecondsToFrames(notify->getTime());
    return 0;
}

void FClass_AnimationNotify::setFrame(CU::Component* component, const u32& nFrame)
{
    AnimationNotify* const notify = dynamic_cast<AnimationNotify*>(component);
    Animation* const owner = notify ? notify->getAnimation() : nullptr;
    if (!owner)
        return;
    const Utils::String& type = owner->getTypeName();
    float fInterval = 0.0f;
    if (type == "SpriteAnim" && GetFrameInterval(owner, fInterval))
        notify->setTime(float(nFrame) * fInterval);
    else if (type == "Ske2DAnim")
        notify->setTime(FramesToSeconds(nFrame));
}

} // namespace Core
