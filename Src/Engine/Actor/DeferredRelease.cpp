#include "Engine/Actor/core_DeferredRelease.h"

#include <algorithm>

#include "Tier0/Utils/util_RefCount.h"

namespace Core {

namespace {

bool s_bDeferredSetAlive = false;

// Marks the program-wide set alive for as long as it exists.
struct Instance
{
    Instance() { s_bDeferredSetAlive = true; }
    ~Instance() { s_bDeferredSetAlive = false; }
    DeferredRelease m_Set;
};

} // namespace

DeferredRelease* DeferredRelease::getInstance()
{
    static Instance s_Instance;
    return &s_Instance.m_Set;
}

bool DeferredRelease::IsAlive()
{
    return s_bDeferredSetAlive;
}

void DeferredRelease::Add(Utils::RefCount* object)
{
    if (object)
        m_Objects.insert(object);
}

void DeferredRelease::Forget(const Utils::RefCount* object)
{
    Utils::RefCount* const key = const_cast<Utils::RefCount*>(object);
    m_Objects.erase(key);
    std::replace(m_Flushing.begin(), m_Flushing.end(), key, static_cast<Utils::RefCount*>(nullptr));
}

void DeferredRelease::Flush()
{
    // A flush started from inside a release leaves the objects to the next frame.
    if (m_Objects.empty() || !m_Flushing.empty())
        return;
    m_Flushing.assign(m_Objects.begin(), m_Objects.end());
    m_Objects.clear();
    // A release may destroy later entries (a parent takes its children along):
    // they leave the batch through Forget before their turn comes.
    for (size_t i = 0; i < m_Flushing.size(); ++i) {
        Utils::RefCount* const object = m_Flushing[i];
        if (!object)
            continue;
        m_Flushing[i] = nullptr;
        object->Release();
    }
    m_Flushing.clear();
}

bool DeferredRelease::Contains(const Utils::RefCount* object) const
{
    return m_Objects.count(const_cast<Utils::RefCount*>(object)) != 0;
}

} // namespace Core
