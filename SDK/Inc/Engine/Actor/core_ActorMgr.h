#pragma once
// The engine side of actors: the ticking list, the end-of-frame message queue,
// the queue of actors waiting to be started and the running flag. The engine
// root runs Update from its per-frame tick and DispatchMessages at the end of
// the frame, before the deferred releases and the handler queue.
//
// Nothing here owns an actor, so an actor that dies leaves every list: its
// queued messages are released undelivered and its queued start is dropped,
// also while the lists are being walked. Each actor is held by one reference
// while its own tick, start, message or pause hook runs, so an actor that
// destroys itself there dies once the hook has returned.
#include <cstddef>
#include <utility>
#include <vector>

#include "Engine/Actor/core_Actor.h"

namespace Core {

class ActorMgr
{
public:
    static ActorMgr* getInstance();
    ActorMgr();
    // Queued messages are released undelivered.
    ~ActorMgr();
    ActorMgr(const ActorMgr&) = delete;
    ActorMgr& operator=(const ActorMgr&) = delete;

    // Appends to the ticking list (no duplicate check: Actor::activate keeps a flag).
    void Add(Actor* actor);
    // Takes an entry of the actor out of the ticking list (the filed one,
    // found without a search; else the first).
    void Remove(Actor* actor);
    // Takes over the message reference. A null actor drops the message.
    void PostMessage(Actor* actor, Actor::AMsg* message);
    void QueueStart(Actor* actor);

    // Ticks every actor of the list, in order, while running. Actors added
    // during the walk tick from the next frame on.
    void Update(float fFrameTime);
    // Delivers the messages queued before the call, in posting order, and
    // releases each. Messages posted meanwhile wait for the next call.
    void DispatchMessages();
    // Starts the queued actors in queue order, again and again until no start
    // queued another actor.
    void StartPending();
    // Stores the flag; a change calls onResume (true) or onPause (false) on
    // every ticking actor, in list order. Messages are delivered either way.
    void SetRunning(bool bRunning);
    bool IsRunning() const { return m_bRunning; }

    // Forgets a dying actor everywhere.
    void Purge(Actor* actor);

    size_t GetTickingCount() const { return m_Ticking.size() - m_nRemoved; }
    size_t GetMessageCount() const { return m_Messages.size(); }
    size_t GetStartQueueSize() const { return m_StartQueue.size(); }
    bool IsTicking(const Actor* actor) const;

    // False once the program-wide instance has been destroyed at exit.
    static bool IsAlive();

private:
    typedef std::pair<Actor*, Actor::AMsg*> Message;

    // Walks of the ticking list leave removed entries as null until the outermost walk ends.
    void BeginWalk() { ++m_nWalks; }
    void EndWalk();
    // Drops the null entries and files each actor's new position.
    void Sweep();
    // The entry of the actor, or m_Ticking.size().
    size_t Find(const Actor* actor) const;
    static void DropMessages(std::vector<Message>& messages, const Actor* actor);

    std::vector<Message> m_Messages;   // in posting order
    std::vector<Message> m_Delivering; // the batch DispatchMessages is delivering
    std::vector<Actor*> m_StartQueue;
    std::vector<Actor*> m_Starting;    // the pass StartPending is running
    bool m_bRunning = true;
    std::vector<Actor*> m_Ticking;     // registration order; null marks a removed entry until the sweep
    size_t m_nRemoved = 0;             // null entries waiting for the sweep
    u32 m_nWalks = 0;                  // walks of the ticking list in progress
    bool m_bDispatching = false;
    bool m_bStarting = false;
};

} // namespace Core
