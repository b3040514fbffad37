#include "Engine/Scene/core_AnimationMgr.h"

#include <algorithm>

#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_Animation.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// Plain flag, valid at any point of program exit.
bool s_bAnimationMgrAlive = false;

struct AnimationMgrInstance
{
    AnimationMgr m_Mgr;
    AnimationMgrInstance() { s_bAnimationMgrAlive = true; }
    ~AnimationMgrInstance() { s_bAnimationMgrAlive = false; }
};

template <class T> bool EraseFirst(std::vector<T*>& items, const T* item)
{
    const typename std::vector<T*>::iterator it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return false;
    items.erase(it);
    return true;
}

} // namespace

AnimationMgr* AnimationMgr::getInstance()
{
    static AnimationMgrInstance s_Instance;
    return &s_Instance.m_Mgr;
}

bool AnimationMgr::IsAlive()
{
    return s_bAnimationMgrAlive;
}

void AnimationMgr::Add(Animation* animation)
{
    if (!animation)
        return;
    if (m_bUpdating)
        m_PendingAdditions.push_back(animation);
    else
        Append(animation);
    ++animation->m_nManagerEntries;
}

void AnimationMgr::Append(Animation* animation)
{
    animation->m_nManagerIndex = u32(m_Animations.size());
    m_Animations.push_back(animation);
}

void AnimationMgr::Remove(Animation* animation)
{
    if (!animation)
        return;
    if (EraseFirst(m_PendingAdditions, animation))
        --animation->m_nManagerEntries;
    if (TakeFromList(animation))
        --animation->m_nManagerEntries;
}

bool AnimationMgr::TakeFromList(Animation* animation)
{
    size_t nIndex = animation->m_nManagerIndex;
    if (nIndex >= m_Animations.size() || m_Animations[nIndex] != animation)
        nIndex = size_t(std::find(m_Animations.begin(), m_Animations.end(), animation) - m_Animations.begin());
    if (nIndex == m_Animations.size())
        return false;
    // The walk may stand on this entry: mark it, sweep after the walk (or at
    // once outside it when half the list is marked), so removal shifts nothing.
    m_Animations[nIndex] = nullptr;
    ++m_nRemoved;
    if (!m_bUpdating && m_nRemoved * 2 > m_Animations.size())
        Sweep();
    return true;
}

void AnimationMgr::Purge(Animation* animation)
{
    while (animation->m_nManagerEntries != 0) {
        if (EraseFirst(m_PendingAdditions, animation) || TakeFromList(animation))
            --animation->m_nManagerEntries;
        else
            animation->m_nManagerEntries = 0;
    }
    // A release still owed to a dead animation would free it twice.
    m_PendingReleases.erase(std::remove(m_PendingReleases.begin(), m_PendingReleases.end(), animation),
                            m_PendingReleases.end());
}

void AnimationMgr::Update(float fFrameTime)
{
    if (!ENGINE_ASSERT_TEXT(!m_bUpdating, "!m_bUpdating"))
        return;
    for (Animation* const animation : m_PendingAdditions)
        Append(animation);
    m_PendingAdditions.clear();

    m_bUpdating = true;
    // Indexed: entries removed during the walk turn null, additions wait, so
    // the vector keeps its size and place.
    for (size_t i = 0; i < m_Animations.size(); ++i) {
        Animation* const animation = m_Animations[i];
        if (!animation)
            continue;
        animation->tick(fFrameTime);
        if (m_Animations[i] != animation)
            continue; // stopped during its own tick
        if (animation->isAutoRelease() && animation->isFinished()) {
            if (Animatable* target = animation->getTarget())
                target->stopAnimation(animation);
        }
    }
    m_bUpdating = false;

    Sweep();
    FlushReleases();
}

void AnimationMgr::ReleaseAnimation(Animation* animation)
{
    if (!animation)
        return;
    if (m_bUpdating)
        m_PendingReleases.push_back(animation);
    else
        animation->Release();
}

void AnimationMgr::Sweep()
{
    if (m_nRemoved == 0)
        return;
    size_t nKept = 0;
    for (Animation* const animation : m_Animations) {
        if (!animation)
            continue;
        animation->m_nManagerIndex = u32(nKept);
        m_Animations[nKept++] = animation;
    }
    m_Animations.resize(nKept);
    m_nRemoved = 0;
}

void AnimationMgr::FlushReleases()
{
    // Taken out first: a release may destroy an animation, which purges itself.
    while (!m_PendingReleases.empty()) {
        Animation* const animation = m_PendingReleases.back();
        m_PendingReleases.pop_back();
        animation->Release();
    }
}

size_t AnimationMgr::GetCount() const
{
    return m_Animations.size() - m_nRemoved + m_PendingAdditions.size();
}

bool AnimationMgr::Contains(const Animation* animation) const
{
    return animation &&
           (std::find(m_Animations.begin(), m_Animations.end(), animation) != m_Animations.end() ||
            std::find(m_PendingAdditions.begin(), m_PendingAdditions.end(), animation) != m_PendingAdditions.end());
}

} // namespace Core
