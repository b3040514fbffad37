#include "Engine/Timer/core_TriggerMgr.h"

#include <algorithm>

#include "Engine/Timer/core_Trigger.h"

namespace Core {

TriggerMgr* TriggerMgr::getInstance()
{
    static TriggerMgr s_Manager;
    return &s_Manager;
}

bool TriggerMgr::HasId(i32 nId) const
{
    for (const Trigger* trigger : m_Active)
        if (trigger->getId() == nId)
            return true;
    for (const Trigger* trigger : m_Pending)
        if (trigger->getId() == nId)
            return true;
    return false;
}

Trigger* TriggerMgr::AddTrigger(Utils::CFuncPtrWrapper* callback, i32 nId, float fDelay)
{
    if (nId != -1 && HasId(nId))
        return nullptr;
    Trigger* const trigger = new Trigger(callback, nId, fDelay);
    m_Pending.push_back(trigger);
    return trigger;
}

void TriggerMgr::ClearAll()
{
    if (m_bUpdating) {
        // A callback cleared the lists: the trigger being ticked must outlive its tick.
        m_Cleared.insert(m_Cleared.end(), m_Active.begin(), m_Active.end());
        m_Cleared.insert(m_Cleared.end(), m_Pending.begin(), m_Pending.end());
    } else {
        for (Trigger* trigger : m_Active)
            delete trigger;
        for (Trigger* trigger : m_Pending)
            delete trigger;
    }
    m_Active.clear();
    m_Pending.clear();
}

void TriggerMgr::RemoveTrigger(Trigger* trigger)
{
    const std::vector<Trigger*>::iterator pending = std::find(m_Pending.begin(), m_Pending.end(), trigger);
    const std::vector<Trigger*>::iterator active = std::find(m_Active.begin(), m_Active.end(), trigger);
    if (pending == m_Pending.end() && active == m_Active.end())
        return;
    if (m_bUpdating) {
        // The update walks the active list by position: the list stays as it is.
        trigger->cancel();
        return;
    }
    if (pending != m_Pending.end())
        m_Pending.erase(pending);
    else
        m_Active.erase(active);
    delete trigger;
}

void TriggerMgr::Update(float fFrameTime)
{
    m_Active.insert(m_Active.end(), m_Pending.begin(), m_Pending.end());
    m_Pending.clear();
    m_bUpdating = true;
    size_t i = 0;
    while (i < m_Active.size()) {
        Trigger* const trigger = m_Active[i];
        trigger->tick(fFrameTime);
        if (i >= m_Active.size() || m_Active[i] != trigger)
            break; // cleared by its callback
        if (trigger->isDone()) {
            m_Active.erase(m_Active.begin() + std::ptrdiff_t(i));
            delete trigger;
        } else {
            ++i;
        }
    }
    m_bUpdating = false;
    for (Trigger* trigger : m_Cleared)
        delete trigger;
    m_Cleared.clear();
}

} // namespace Core
