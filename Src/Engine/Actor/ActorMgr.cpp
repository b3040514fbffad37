#include "Engine/Actor/core_ActorMgr.h"

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

bool s_bAlive = false;

// Holds one reference on the actor while one of its hooks runs.
class ActorHold
{
public:
    explicit ActorHold(Actor* actor) : m_pActor(actor) { m_pActor->AddRef(); }
    ~ActorHold() { m_pActor->Release(); }
    ActorHold(const ActorHold&) = delete;
    ActorHold& operator=(const ActorHold&) = delete;

private:
    Actor* m_pActor;
};

} // namespace

ActorMgr* ActorMgr::getInstance()
{
    static ActorMgr s_Instance;
    s_bAlive = true;
    return &s_Instance;
}

bool ActorMgr::IsAlive()
{
    return s_bAlive;
}

ActorMgr::ActorMgr()
{
    // Messages come in bursts (a swing through a crowd); both batches have room for one.
    const size_t MESSAGE_ROOM = 64;
    m_Messages.reserve(MESSAGE_ROOM);
    m_Delivering.reserve(MESSAGE_ROOM);
}

ActorMgr::~ActorMgr()
{
    s_bAlive = false;
    for (Message& message : m_Messages)
        message.second->Release();
    m_Messages.clear();
}

// ---- ticking list ------------------------------------------------------------------

void ActorMgr::Add(Actor* actor)
{
    if (!actor)
        return;
    actor->m_nTickIndex = u32(m_Ticking.size());
    m_Ticking.push_back(actor);
}

size_t ActorMgr::Find(const Actor* actor) const
{
    const size_t nHint = actor->m_nTickIndex;
    if (nHint < m_Ticking.size() && m_Ticking[nHint] == actor)
        return nHint;
    return size_t(std::find(m_Ticking.begin(), m_Ticking.end(), actor) - m_Ticking.begin());
}

void ActorMgr::Remove(Actor* actor)
{
    if (!actor)
        return;
    const size_t nIndex = Find(actor);
    if (nIndex == m_Ticking.size())
        return;
    // Marked, not erased: a walk may stand on the entry, and removal shifts nothing.
    m_Ticking[nIndex] = nullptr;
    ++m_nRemoved;
    if (m_nWalks == 0 && m_nRemoved * 2 > m_Ticking.size())
        Sweep();
}

bool ActorMgr::IsTicking(const Actor* actor) const
{
    return actor && Find(actor) != m_Ticking.size();
}

void ActorMgr::EndWalk()
{
    if (--m_nWalks == 0)
        Sweep();
}

void ActorMgr::Sweep()
{
    if (m_nRemoved == 0)
        return;
    size_t nKept = 0;
    for (Actor* const actor : m_Ticking) {
        if (!actor)
            continue;
        actor->m_nTickIndex = u32(nKept);
        m_Ticking[nKept++] = actor;
    }
    m_Ticking.resize(nKept);
    m_nRemoved = 0;
}

void ActorMgr::Update(float fFrameTime)
{
    if (!m_bRunning)
        return;
    BeginWalk();
    const size_t nCount = m_Ticking.size();
    for (size_t i = 0; i < nCount && m_bRunning; ++i) {
        if (Actor* const actor = m_Ticking[i]) {
            const ActorHold hold(actor);
            actor->tick(fFrameTime);
        }
    }
    EndWalk();
}

void ActorMgr::SetRunning(bool bRunning)
{
    if (bRunning == m_bRunning)
        return;
    m_bRunning = bRunning;
    BeginWalk();
    const size_t nCount = m_Ticking.size();
    for (size_t i = 0; i < nCount; ++i) {
        if (Actor* const actor = m_Ticking[i]) {
            const ActorHold hold(actor);
            if (bRunning)
                actor->onResume();
            else
                actor->onPause();
        }
    }
    EndWalk();
}

// ---- messages -------------------------------------------------------------------

void ActorMgr::PostMessage(Actor* actor, Actor::AMsg* message)
{
    if (!message)
        return;
    if (!actor) {
        Utils::LogError("Actor message posted to no actor; dropped.");
        message->Release();
        return;
    }
    m_Messages.emplace_back(actor, message);
}

void ActorMgr::DispatchMessages()
{
    // An onMessage that dispatches again would deliver the same batch twice.
    if (m_bDispatching)
        return;
    m_bDispatching = true;
    m_Delivering.swap(m_Messages);
    for (size_t i = 0; i < m_Delivering.size(); ++i) {
        Message& entry = m_Delivering[i];
        Actor* const actor = entry.first;
        Actor::AMsg* const message = entry.second;
        // Cleared first, so that a purge meanwhile does not release it again.
        entry = Message(nullptr, nullptr);
        if (!actor)
            continue; // its actor died after posting
        {
            const ActorHold hold(actor);
            actor->onMessage(message);
        }
        message->Release();
    }
    m_Delivering.clear();
    m_bDispatching = false;
}

void ActorMgr::DropMessages(std::vector<Message>& messages, const Actor* actor)
{
    for (Message& entry : messages) {
        if (entry.first == actor) {
            entry.second->Release();
            entry = Message(nullptr, nullptr);
        }
    }
}

// ---- start queue ------------------------------------------------------------------

void ActorMgr::QueueStart(Actor* actor)
{
    if (actor)
        m_StartQueue.push_back(actor);
}

void ActorMgr::StartPending()
{
    // A start that asks for the pending starts again is served by the next pass below.
    if (m_bStarting)
        return;
    m_bStarting = true;
    while (!m_StartQueue.empty()) {
        m_Starting.clear();
        m_Starting.swap(m_StartQueue);
        for (size_t i = 0; i < m_Starting.size(); ++i) {
            if (Actor* const actor = m_Starting[i]) {
                const ActorHold hold(actor);
                actor->start();
            }
        }
    }
    m_Starting.clear();
    m_bStarting = false;
}

// ---- dying actors -------------------------------------------------------------------

void ActorMgr::Purge(Actor* actor)
{
    if (!actor)
        return;
    DropMessages(m_Delivering, actor);
    DropMessages(m_Messages, actor);
    m_Messages.erase(std::remove(m_Messages.begin(), m_Messages.end(), Message(nullptr, nullptr)), m_Messages.end());
    m_StartQueue.erase(std::remove(m_StartQueue.begin(), m_StartQueue.end(), actor), m_StartQueue.end());
    std::replace(m_Starting.begin(), m_Starting.end(), actor, static_cast<Actor*>(nullptr));
    while (IsTicking(actor))
        Remove(actor);
}

} // namespace Core
