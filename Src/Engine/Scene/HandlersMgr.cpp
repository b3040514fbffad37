#include "Engine/Scene/core_HandlersMgr.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

HandlersMgr* HandlersMgr::getInstance()
{
    static HandlersMgr s_Instance;
    return &s_Instance;
}

HandlersMgr::~HandlersMgr()
{
    ReleaseAll(m_Running);
    ReleaseAll(m_Posted);
    ReleaseAll(m_ThreadRunning);
    Utils::ScopedLock lock(m_Lock);
    ReleaseAll(m_ThreadPosted);
}

void HandlersMgr::Post(Utils::CFuncPtrWrapper* handler, u32 nArg1, u32 nArg2, u64 nTarget)
{
    if (!handler)
        return;
    for (const Entry& entry : m_Posted) {
        // An entry its target's removal skips is no longer pending.
        if (entry.m_pHandler == handler && entry.m_nArg1 == nArg1 && entry.m_nArg2 == nArg2 &&
            entry.m_nTarget == nTarget && !IsRemoved(entry))
            return;
    }
    handler->AddRef();
    m_Posted.push_back(Entry{handler, nArg1, nArg2, nTarget, m_nNextSerial++});
}

void HandlersMgr::Queue(Utils::CFuncPtrWrapper* handler, bool bHandedOver)
{
    if (!handler)
        return;
    if (!bHandedOver)
        handler->AddRef();
    m_Posted.push_back(Entry{handler, 0, 0, 0, m_nNextSerial++});
}

void HandlersMgr::PostFromThread(Utils::CFuncPtrWrapper* handler, u32 nArg1, u32 nArg2, u64 nTarget)
{
    if (!handler)
        return;
    // No AddRef here: a count changed on two threads at once would tear.
    Utils::ScopedLock lock(m_Lock);
    m_ThreadPosted.push_back(Entry{handler, nArg1, nArg2, nTarget, m_nNextSerial++});
}

void HandlersMgr::RemoveTarget(u64 nTarget)
{
    // Only what was posted so far: a heap hands a freed block to the next
    // object of its size, and one made after this removal at the same
    // address posts for itself.
    if (nTarget != 0)
        m_RemovedTargets[nTarget] = m_nNextSerial.load();
}

void HandlersMgr::Dispatch()
{
    if (!ENGINE_ASSERT_TEXT(!m_bDispatching, "!m_bDispatching"))
        return;
    m_bDispatching = true;

    m_Running.insert(m_Running.end(), m_Posted.begin(), m_Posted.end());
    m_Posted.clear();
    Run(m_Running);

    {
        // Workers wait at most for this hand-over, never for a handler.
        Utils::ScopedLock lock(m_Lock);
        m_ThreadRunning.insert(m_ThreadRunning.end(), m_ThreadPosted.begin(), m_ThreadPosted.end());
        m_ThreadPosted.clear();
    }
    Run(m_ThreadRunning);

    // Entries its handlers posted before a removal they made wait for the
    // next dispatch: they go now, and the removals with them.
    if (!m_RemovedTargets.empty()) {
        DropRemoved(m_Posted);
        Utils::ScopedLock lock(m_Lock);
        DropRemoved(m_ThreadPosted);
    }
    m_RemovedTargets.clear();
    m_bDispatching = false;
}

void HandlersMgr::Run(std::vector<Entry>& entries)
{
    // Handlers only post to the posted lists, so this list stays put; index
    // access keeps that true even if it ever changes.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        if (!IsRemoved(entry))
            entry.m_pHandler->Invoke(entry.m_nArg1, entry.m_nArg2, entry.m_nTarget);
        entry.m_pHandler->Release();
    }
    entries.clear();
}

bool HandlersMgr::IsRemoved(const Entry& entry) const
{
    if (entry.m_nTarget == 0 || m_RemovedTargets.empty())
        return false;
    const auto removed = m_RemovedTargets.find(entry.m_nTarget);
    return removed != m_RemovedTargets.end() && entry.m_nSerial < removed->second;
}

void HandlersMgr::DropRemoved(std::vector<Entry>& entries)
{
    size_t nKept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (IsRemoved(entries[i]))
            entries[i].m_pHandler->Release();
        else
            entries[nKept++] = entries[i];
    }
    entries.resize(nKept);
}

void HandlersMgr::ReleaseAll(std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        entry.m_pHandler->Release();
    entries.clear();
}

} // namespace Core
