#pragma once
// The logic component of creatures, projectiles, items, doors and bosses. An
// actor sits in a node's component list and runs a machine of named, timed
// states; it gets messages at the end of the frame, is started once after it
// has been loaded, pauses and resumes with every other actor, and can follow
// the sensor bodies its physics body touches.
//
// Callbacks are member functions of the actor's own class, cast to the types
// below with Actor::callback:
//
//   addState("Idle", new AState(callback(&Boss::onIdlePeriod), callback(&Boss::onIdleUpdate), 2.0f));
//   getState("Idle")->setEvent(callback(&Boss::roar), 0.5f);
//
// A null member-function pointer means no callback.
#include <map>
#include <type_traits>
#include <vector>

#include "Component/cu_Component.h"
#include "Tier0/Utils/util_FlatSet.h"

namespace Phys {
class PhysicsBody;
class RigidBody2D;
struct BodyMadeOrder;
} // namespace Phys

namespace Core {

class ActorMgr;

class Actor : public CU::Component
{
public:
    // Called with true when the state is entered and with false each time a period ends.
    typedef void (Actor::*PeriodCallback)(bool bEntered);
    // Called every tick of the current state with the frame time.
    typedef void (Actor::*UpdateCallback)(float fFrameTime);
    // A state's timed event.
    typedef void (Actor::*EventCallback)();
    // A sensor body started (bEnded false) or stopped (true) touching the actor's body.
    typedef void (Actor::*ContactCallback)(Phys::PhysicsBody* body, void* pUserData, bool bEnded);

    // A member function of a class derived from Actor as a callback.
    template <class T> static PeriodCallback callback(void (T::*method)(bool)) { return cast<T, PeriodCallback>(method); }
    template <class T> static UpdateCallback callback(void (T::*method)(float)) { return cast<T, UpdateCallback>(method); }
    template <class T> static EventCallback callback(void (T::*method)()) { return cast<T, EventCallback>(method); }
    template <class T> static ContactCallback callback(void (T::*method)(Phys::PhysicsBody*, void*, bool))
    {
        return cast<T, ContactCallback>(method);
    }

    // A state's event: fires once per period when the state time reaches it.
    struct AEvent
    {
        float m_fTime = 0.0f;                    // state time (seconds) at which it fires
        bool m_bFired = false;                   // fired in the current period
        EventCallback m_pfnCallback = nullptr;   // null: nothing to call
    };

    // One named, timed state. Owned by the actor that files it.
    class AState
    {
    public:
        AState(PeriodCallback pfnPeriod, UpdateCallback pfnUpdate, float fDuration);
        virtual ~AState();
        AState(const AState&) = delete;
        AState& operator=(const AState&) = delete;

        // Replaces (and deletes) the previous event.
        void setEvent(EventCallback pfnCallback, float fTime);
        AEvent* getEvent() const { return m_pEvent; }

        Utils::String m_Name;                     // set when filed with Actor::addState
        float m_fElapsed = 0.0f;                  // state time in the current period, seconds
        float m_fDuration;                        // length of one period, seconds
        float m_fSpeed = 1.0f;                    // state time = frame time * speed
        PeriodCallback m_pfnPeriod;               // or null
        UpdateCallback m_pfnUpdate;               // or null

    private:
        AEvent* m_pEvent = nullptr;               // owned; or null
    };

    // Base of messages: the sender creates one with one reference and the
    // queue takes that reference over.
    class AMsg : public Utils::RefCount
    {
    };

    typedef std::map<Utils::String, AState*> StateMap;
    typedef Utils::FlatSet<Phys::PhysicsBody*, Phys::BodyMadeOrder> ContactSet; // a Phys::BodySet

    // Not ticking, no states, no contact callback; the "Core.Actor" class.
    Actor();

    // ---- states ----
    // Files the state under the name and names it; the actor owns it from then
    // on. False (nothing filed, the caller keeps the state) for a null state or
    // a name already filed, whose first state stays.
    bool addState(const Utils::String& name, AState* state);
    // Null when no state is filed under the name.
    AState* getState(const Utils::String& name) const;
    // setState with the state filed under the name; unknown names are ignored.
    void changeState(const Utils::String& name);
    // Enters the state (elapsed 0, event re-armed, period callback with true)
    // unless it is current already or the actor has no states. Null leaves the
    // current state without entering another. The state left gets no call.
    void setState(AState* state);
    bool isInState(const Utils::String& name) const;
    AState* getCurrentState() const { return m_pCurrentState; }
    const StateMap* getStates() const { return m_pStates; }

    // ---- ticking and messages ----
    // Joins the manager's ticking list once.
    void activate();
    void unregisterFromTicks();
    bool isActive() const { return m_bRegistered; }
    // One frame of the state machine, update and contacts (run by the manager).
    void tick(float fFrameTime);
    // Queues the message for the end of the frame, taking over the caller's
    // reference. The message is dropped when the actor dies first.
    static void postMessage(Actor* actor, AMsg* message);
    static void startPendingActors();
    static void pauseAll();
    static void resumeAll();
    // Hands the object holding this actor (its node) to the deferred-release
    // set, which releases it at the end of the frame; twice releases once.
    void destroyOwnerLater();

    // ---- contacts ----
    // Follows the sensor bodies touching the body (null callback: stops following).
    void setContactCallback(Phys::RigidBody2D* body, ContactCallback pfnCallback);
    // Forgets a touching body without a callback (it is going away).
    void removeContact(Phys::PhysicsBody* body);
    Phys::RigidBody2D* getContactBody() const { return m_pContactBody; }
    const ContactSet& getContacts() const { return m_Contacts; }

    // Queues the actor to be started, unless in tool mode.
    void onInitialize() override;
    virtual void onMessage(AMsg* message);
    virtual void start();
    virtual void update(float fFrameTime);
    virtual void onPause();
    virtual void onResume();

protected:
    // Deletes the filed states, stops following contacts, leaves the ticking
    // list and drops its queued start and messages.
    ~Actor() override;

private:
    template <class T, class C, class M> static C cast(M method)
    {
        static_assert(std::is_base_of<Actor, T>::value, "callbacks are member functions of an actor class");
        return static_cast<C>(method);
    }

    void tickState(float fFrameTime);
    void updateContacts();
    void callContact(Phys::PhysicsBody* body, bool bEnded);

    friend class ActorMgr;

    bool m_bRegistered = false;                   // in the manager's ticking list
    u32 m_nTickIndex = 0;                         // where the ticking list last filed it, so leaving needs no search
    AState* m_pCurrentState = nullptr;
    StateMap* m_pStates = nullptr;                // created by the first addState
    Phys::RigidBody2D* m_pContactBody = nullptr;  // not owned
    ContactCallback m_pfnContact = nullptr;
    ContactSet m_Contacts;                        // sensor bodies reported as touching
    ContactSet m_UnvisitedContacts;               // touching bodies the contact walk has yet to look at
    std::vector<Phys::PhysicsBody*> m_EndedContacts; // the walk's bodies no longer touching; storage kept
};

} // namespace Core
