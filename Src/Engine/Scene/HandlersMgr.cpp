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
        if (entry.m_pHandler == handler && entry.m_nArg1 == nArg1 && entry.m_nArg2 == nArg2 &&
            entry.m_nTarget == nTarget)
            return;
    }
    handler->AddRef();
    m_Posted.push_back(Entry{handler, nArg1, nArg2, nTarget});
}

void HandlersMgr::Queue(Utils::CFuncPtrWrapper* handler, bool bHandedOver)
{
    if (!handler)
        return;
    if (!bHandedOver)
        handler->AddRef();
    m_Posted.push_back(Entry{handler, 0, 0, 0});
}

void HandlersMgr::PostFromThread(Utils::CFuncPtrWrapper* handler, u32 nArg1, u32 nArg2, u64 nTarget)
{
    if (!handler)
        return;
    // No AddRef here: a count changed on two threads at once would tear.
    Utils::ScopedLock lock(m_Lock);
    m_ThreadPosted.push_back(Entry{handler, nArg1, nArg2, nTarget});
}

void HandlersMgr::RemoveTarget(u64 nTarget)
{
    if (nTarget != 0)
        m_RemovedTargets.insert(nTarget);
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

    m_RemovedTargets.clear();
    m_bDispatching = false;
}

void HandlersMgr::Run(std::vector<Entry>& entries)
{
    // Handlers only post to the posted lists, so this list stays put; index
    // access keeps that true even if it ever changes.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        if (!IsRemoved(entry.m_nTarget))
            entry.m_pHandler->Invoke(entry.m_nArg1, entry.m_nArg2, entry.m_nTarget);
        entry.m_pHandler->Release();
    }
    entries.clear();
}

bool HandlersMgr::IsRemoved(u64 nTarget) const
{
    return nTarget != 0 && !m_RemovedTargets.empty() && m_RemovedTargets.count(nTarget) != 0;
}

void HandlersMgr::ReleaseAll(std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        entry.m_pHandler->Release();
    entries.clear();
}

} // namespace Core
