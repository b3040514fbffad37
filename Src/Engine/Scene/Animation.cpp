#include "Engine/Scene/core_Animation.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

Animation::Animation()
{
    setClass(GetEngineClass<Animation>());
}

Animation::~Animation()
{
    if (m_nManagerEntries != 0 && AnimationMgr::IsAlive())
        AnimationMgr::getInstance()->Purge(this);
    removeChildrenByClass(GetEngineClassId<AnimationNotify>(), true, true);
    Utils::SafeRelease(m_pCompletionHandler);
}

void Animation::tick(float fFrameTime)
{
    if (!m_bPlaying)
        return;
    // Whatever a notify does (stopping this animation, destroying its target),
    // the animation stays alive until its tick is over.
    AddRef();
    Animatable* const target = m_pTarget;

    preUpdate(fFrameTime);
    fFrameTime *= m_fSpeed * m_fTimeScale;
    fireNotifies(m_fCurrentTime + fFrameTime);

    // A notify that destroyed the target ends the tick: there is nothing left to write into.
    const bool bTargetLost = target && !m_pTarget;
    if (!bTargetLost) {
        if (m_bRestart) {
            reset();
            m_bRestart = false;
        }
        advance(fFrameTime);
        apply(fFrameTime);
        if (m_bFinished && m_pCompletionHandler)
            HandlersMgr::getInstance()->Post(m_pCompletionHandler, 0, 0, 0);
    }
    Release();
}

void Animation::fireNotifies(float fTime)
{
    for (size_t i = 0; i < m_Notifies.size(); ++i) {
        AnimationNotify* const notify = m_Notifies[i];
        if (notify->isFired() || notify->getTime() > fTime)
            continue;
        // Held while it acts: its action may remove it from this animation.
        notify->AddRef();
        if (Utils::CFuncPtrWrapper* handler = notify->getHandler()) {
            if (notify->getType() == AnimationNotify::TYPE_NATIVE_CODE)
                HandlersMgr::getInstance()->Post(handler, 0, 0, 0);
            else
                handler->Invoke(0, 0, 0);
        }
        notify->setFired(true);
        notify->Release();
    }
}

void Animation::advance(float fFrameTime)
{
    m_fCurrentTime += fFrameTime;
    if (!(m_fCurrentTime > m_fEndTime))
        return;
    if (!m_bLoop) {
        m_fCurrentTime = m_fEndTime;
        m_bFinished = true;
        m_bPlaying = false;
        return;
    }
    const float fLength = getLength();
    float fOvershoot = m_fCurrentTime - m_fEndTime;
    reset();
    // A frame longer than the whole loop still lands inside the range.
    fOvershoot = fLength > 0.0f ? std::fmod(fOvershoot, fLength) : 0.0f;
    m_fCurrentTime += fOvershoot;
}

Animation* Animation::clone() const
{
    return nullptr;
}

Animation* Animation::reverse() const
{
    return nullptr;
}

void Animation::setTarget(Animatable* target)
{
    m_pTarget = target;
}

bool Animation::isAutoRelease() const
{
    return true;
}

bool Animation::usesAnimationMgr() const
{
    return true;
}

void Animation::reset()
{
    onReset();
    m_fCurrentTime = m_fStartTime;
    m_bFinished = false;
    for (AnimationNotify* notify : m_Notifies)
        notify->setFired(false);
}

void Animation::stop()
{
    m_bPlaying = false;
}

void Animation::preUpdate(float&)
{
}

void Animation::onReset()
{
}

void Animation::addNotify(AnimationNotify* notify)
{
    if (notify)
        addChild(notify);
}

void Animation::onChildAdded(CU::Component* child)
{
    AnimationNotify* const notify = dynamic_cast<AnimationNotify*>(child);
    if (!notify)
        return;
    notify->setTime(std::max(m_fStartTime, std::min(m_fEndTime, notify->getTime())));
    notify->setAnimation(this);
    m_Notifies.push_back(notify);
}

void Animation::onChildRemoved(CU::Component* child)
{
    AnimationNotify* const notify = dynamic_cast<AnimationNotify*>(child);
    if (!notify)
        return;
    const std::vector<AnimationNotify*>::iterator it = std::find(m_Notifies.begin(), m_Notifies.end(), notify);
    if (it == m_Notifies.end())
        return;
    m_Notifies.erase(it);
    if (notify->getAnimation() == this)
        notify->setAnimation(nullptr);
}

void Animation::setCompletionHandler(Utils::CFuncPtrWrapper* handler)
{
    Utils::SafeRelease(m_pCompletionHandler);
    m_pCompletionHandler = handler;
}

bool Animation::setName(const Utils::String& name)
{
    if (name == m_Name)
        return true;
    if (Animatable* owner = dynamic_cast<Animatable*>(getParent()))
        return owner->renameAnimation(m_Name, name);
    m_Name = name;
    return true;
}

void Animation::setModifier(u32 nMode, float fParameter)
{
    m_nEasingMode = nMode;
    m_fEasingParameter = fParameter;
}

void Animation::copyModifier(const Animation& other)
{
    setModifier(other.m_nEasingMode, other.m_fEasingParameter);
}

void Animation::setTimeRange(float fStart, float fEnd)
{
    m_fStartTime = fStart;
    m_fEndTime = fEnd;
}

} // namespace Core
