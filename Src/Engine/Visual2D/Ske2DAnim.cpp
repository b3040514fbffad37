#include "Engine/Visual2D/core_Ske2DAnim.h"

#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"

namespace Core {

Ske2DAnim* Ske2DAnim::create(Skeleton2D* skeleton, float fStart, float fEnd)
{
    Ske2DAnim* const animation = new Ske2DAnim();
    animation->m_pSkeleton = skeleton;
    animation->setTimeRange(fStart, fEnd);
    animation->setCurrentTime(fStart);
    return animation;
}

Ske2DAnim::Ske2DAnim()
{
    setClass(GetEngineClass<Ske2DAnim>());
    m_TypeName = TYPE_NAME;
}

bool Ske2DAnim::isAutoRelease() const
{
    return false;
}

void Ske2DAnim::applyPose()
{
    if (!m_pSkeleton)
        return;
    for (Bone2D* bone : m_pSkeleton->getBonesWithTracks())
        bone->applyTrack(m_fCurrentTime);
}

void Ske2DAnim::stop()
{
    m_bPlaying = false;
    settleNotifies();
}

void Ske2DAnim::apply(float)
{
    if (!m_pSkeleton)
        return;
    m_pSkeleton->markPoseDirty();
    m_pSkeleton->setCurrentAnimation(this);
}

void Ske2DAnim::onReset()
{
    settleNotifies();
}

void Ske2DAnim::settleNotifies()
{
    const std::vector<AnimationNotify*>& notifies = getNotifies();
    for (AnimationNotify* notify : notifies)
        if (notify->getType() == AnimationNotify::TYPE_STOP_PARTICLES)
            notify->trigger();
    for (size_t i = 0; i < notifies.size(); ++i) {
        AnimationNotify* const notify = notifies[i];
        if (notify->getType() == AnimationNotify::TYPE_CHANGE_ATTACHMENT && notify->isFired())
            notify->revert();
    }
}

} // namespace Core
