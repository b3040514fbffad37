#include "Engine/Scene/core_Animatable.h"

#include <algorithm>

#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {

// Animations may outlive the manager at program exit; then there is no walk to
// wait for and no list to leave.
void ReleaseRunning(Animation* animation)
{
    if (AnimationMgr::IsAlive())
        AnimationMgr::getInstance()->ReleaseAnimation(animation);
    else
        animation->Release();
}

void LeaveManager(Animation* animation)
{
    if (animation->usesAnimationMgr() && AnimationMgr::IsAlive())
        AnimationMgr::getInstance()->Remove(animation);
}

} // namespace

Animatable::Animatable()
{
    setClass(GetEngineClass<Animatable>());
}

Animatable::~Animatable()
{
    RunningSet running;
    running.swap(m_Running);
    for (Animation* animation : running) {
        LeaveManager(animation);
        // A tween that outlives its target must not write into it.
        if (animation->m_pTarget == this)
            animation->m_pTarget = nullptr;
        ReleaseRunning(animation);
    }
}

void Animatable::runAnimation(Animation* animation)
{
    if (!animation)
        return;
    if (isRunningHere(animation)) {
        animation->m_bPlaying = true;
        if (animation->m_bFinished)
            animation->m_bRestart = true;
        return;
    }
    animation->setTarget(this);
    animation->m_bPlaying = true;
    if (animation->m_bFinished)
        animation->m_bRestart = true;
    if (animation->usesAnimationMgr())
        AnimationMgr::getInstance()->Add(animation);
    if (!animation->isAutoRelease())
        animation->AddRef();
    m_Running.push_back(animation);
    onAnimationStarted(animation);
}

void Animatable::stopAnimation(Animation* animation)
{
    if (!animation)
        return;
    LeaveManager(animation);
    // Out of the set before the hook runs, so a hook that stops it again
    // cannot release it twice.
    if (!eraseRunning(animation))
        return;
    finishStop(animation);
}

void Animatable::finishStop(Animation* animation)
{
    onAnimationStopped(animation);
    animation->stop();
    ReleaseRunning(animation);
}

void Animatable::stopMatching(bool bAll, const Utils::String& typeName)
{
    std::vector<Animation*> matching;
    for (Animation* animation : m_Running) {
        if (bAll || animation->getTypeName() == typeName)
            matching.push_back(animation);
    }
    for (Animation* animation : matching)
        eraseRunning(animation);
    for (Animation* animation : matching) {
        onAnimationStopped(animation);
        LeaveManager(animation);
        animation->stop();
        ReleaseRunning(animation);
    }
}

void Animatable::stopAnimationsOfType(const Utils::String& typeName)
{
    stopMatching(false, typeName);
}

void Animatable::stopAllAnimations()
{
    stopMatching(true, Utils::String());
}

void Animatable::restartAnimation(const Utils::String& name, bool bLoop)
{
    Animation* animation = getAnimation(name);
    if (!animation)
        return;
    animation->reset();
    animation->m_bLoop = bLoop;
    runAnimation(animation);
}

void Animatable::playAnimation(const Utils::String& name, bool bLoop)
{
    Animation* animation = getAnimation(name);
    if (!animation)
        return;
    animation->m_bLoop = bLoop;
    runAnimation(animation);
}

bool Animatable::isAnimationRunning(Animation* animation) const
{
    return animation && isRunningHere(animation) && animation->isPlaying();
}

bool Animatable::isRunningHere(const Animation* animation) const
{
    return std::find(m_Running.begin(), m_Running.end(), animation) != m_Running.end();
}

bool Animatable::eraseRunning(const Animation* animation)
{
    const RunningSet::iterator it = std::find(m_Running.begin(), m_Running.end(), animation);
    if (it == m_Running.end())
        return false;
    m_Running.erase(it);
    return true;
}

std::vector<Animation*> Animatable::getRunningAnimationsOfType(const Utils::String& typeName) const
{
    std::vector<Animation*> result;
    for (Animation* animation : m_Running) {
        if (animation->getTypeName() == typeName)
            result.push_back(animation);
    }
    return result;
}

void Animatable::pauseAnimations()
{
    for (Animation* animation : m_Running)
        animation->m_bPlaying = false;
}

void Animatable::resumeAnimations()
{
    for (Animation* animation : m_Running) {
        if (animation->m_bPlaying)
            continue;
        animation->m_bPlaying = true;
        if (animation->m_bFinished)
            animation->m_bRestart = true;
    }
}

bool Animatable::addAnimation(Animation* animation)
{
    if (!animation || m_Registry.count(animation->getName()))
        return false;
    return addChild(animation);
}

Animation* Animatable::getAnimation(const Utils::String& name) const
{
    const Registry::const_iterator it = m_Registry.find(name);
    return it != m_Registry.end() ? it->second : nullptr;
}

bool Animatable::renameAnimation(const Utils::String& oldName, const Utils::String& newName)
{
    const Registry::iterator it = m_Registry.find(oldName);
    if (it == m_Registry.end() || m_Registry.count(newName))
        return false;
    Animation* const animation = it->second;
    m_Registry.erase(it);
    m_Registry.insert(Registry::value_type(newName, animation));
    animation->m_Name = newName;
    return true;
}

void Animatable::getAnimationNames(std::vector<Utils::String>& names) const
{
    names.clear();
    for (const Registry::value_type& entry : m_Registry)
        names.push_back(entry.first);
}

void Animatable::resetAnimations()
{
    std::vector<Animation*> registered;
    for (const Registry::value_type& entry : m_Registry)
        registered.push_back(entry.second);
    for (Animation* animation : registered)
        animation->reset();
}

void Animatable::removeAllAnimations()
{
    while (!m_Registry.empty()) {
        const Registry::iterator first = m_Registry.begin();
        Animation* const animation = first->second;
        // Erased here, so the loop ends even when no child hook unregisters it.
        m_Registry.erase(first);
        removeChild(animation, true);
    }
}

bool Animatable::registerAnimation(Animation* animation)
{
    return animation && m_Registry.insert(Registry::value_type(animation->getName(), animation)).second;
}

void Animatable::unregisterAnimation(Animation* animation)
{
    if (!animation)
        return;
    const Registry::iterator it = m_Registry.find(animation->getName());
    if (it != m_Registry.end() && it->second == animation)
        m_Registry.erase(it);
}

void Animatable::onAnimationStarted(Animation*)
{
}

void Animatable::onAnimationStopped(Animation*)
{
}

} // namespace Core
