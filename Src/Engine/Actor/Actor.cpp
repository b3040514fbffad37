#include "Engine/Actor/core_Actor.h"

#include <vector>

#include "Engine/Actor/core_ActorClasses.h"
#include "ActorContacts.h"
#include "Component/cu_Object.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Physics/phys_RigidBody2D.h"

namespace Core {

// ---- states ------------------------------------------------------------------

Actor::AState::AState(PeriodCallback pfnPeriod, UpdateCallback pfnUpdate, float fDuration)
    : m_fDuration(fDuration), m_pfnPeriod(pfnPeriod), m_pfnUpdate(pfnUpdate)
{
}

Actor::AState::~AState()
{
    delete m_pEvent;
}

void Actor::AState::setEvent(EventCallback pfnCallback, float fTime)
{
    delete m_pEvent;
    m_pEvent = new AEvent();
    m_pEvent->m_fTime = fTime;
    m_pEvent->m_pfnCallback = pfnCallback;
}

Actor::Actor()
{
    setClass(GetEngineClass<Actor>());
}

Actor::~Actor()
{
    if (m_pStates) {
        for (const StateMap::value_type& entry : *m_pStates)
            delete entry.second;
        delete m_pStates;
        m_pStates = nullptr;
    }
    m_pCurrentState = nullptr;
    if (m_pfnContact) {
        m_pfnContact = nullptr;
        ActorContacts::Unfollow(this);
    }
    unregisterFromTicks();
    // Messages and a start queued for this actor must not reach freed memory.
    if (ActorMgr::IsAlive())
        ActorMgr::getInstance()->Purge(this);
}

bool Actor::addState(const Utils::String& name, AState* state)
{
    if (!state)
        return false;
    if (!m_pStates)
        m_pStates = new StateMap();
    if (!m_pStates->emplace(name, state).second)
        return false;
    state->m_Name = name;
    return true;
}

Actor::AState* Actor::getState(const Utils::String& name) const
{
    if (!m_pStates)
        return nullptr;
    const StateMap::const_iterator it = m_pStates->find(name);
    return it != m_pStates->end() ? it->second : nullptr;
}

void Actor::changeState(const Utils::String& name)
{
    if (AState* state = getState(name))
        setState(state);
}

void Actor::setState(AState* state)
{
    if (!m_pStates || state == m_pCurrentState)
        return;
    m_pCurrentState = state;
    if (!state)
        return;
    if (AEvent* event = state->getEvent())
        event->m_bFired = false;
    state->m_fElapsed = 0.0f;
    if (state->m_pfnPeriod)
        (this->*state->m_pfnPeriod)(true);
}

bool Actor::isInState(const Utils::String& name) const
{
    return m_pCurrentState && m_pCurrentState->m_Name == name;
}

// ---- ticking and messages -------------------------------------------------------

void Actor::activate()
{
    if (m_bRegistered)
        return;
    m_bRegistered = true;
    ActorMgr::getInstance()->Add(this);
}

void Actor::unregisterFromTicks()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    if (ActorMgr::IsAlive())
        ActorMgr::getInstance()->Remove(this);
}

void Actor::tick(float fFrameTime)
{
    tickState(fFrameTime);
    update(fFrameTime);
    updateContacts();
}

void Actor::tickState(float fFrameTime)
{
    AState* state = m_pCurrentState;
    if (!state)
        return;
    state->m_fElapsed += state->m_fSpeed * fFrameTime;
    AEvent* const event = state->getEvent();
    if (event && !event->m_bFired && state->m_fElapsed >= event->m_fTime) {
        // Marked before the call: the callback may replace the event or re-enter the state.
        event->m_bFired = true;
        if (event->m_pfnCallback)
            (this->*event->m_pfnCallback)();
    }
    // The callbacks may have switched the state.
    if (AState* current = m_pCurrentState; current && current->m_pfnUpdate)
        (this->*current->m_pfnUpdate)(fFrameTime);
    state = m_pCurrentState;
    if (!state || state->m_fElapsed < state->m_fDuration)
        return;
    state->m_fElapsed -= state->m_fDuration;
    if (AEvent* rearmed = state->getEvent())
        rearmed->m_bFired = false;
    if (state->m_pfnPeriod)
        (this->*state->m_pfnPeriod)(false);
}

void Actor::postMessage(Actor* actor, AMsg* message)
{
    ActorMgr::getInstance()->PostMessage(actor, message);
}

void Actor::startPendingActors()
{
    ActorMgr::getInstance()->StartPending();
}

void Actor::pauseAll()
{
    ActorMgr::getInstance()->SetRunning(false);
}

void Actor::resumeAll()
{
    ActorMgr::getInstance()->SetRunning(true);
}

void Actor::destroyOwnerLater()
{
    if (CU::Object* owner = getOwner())
        DeferredRelease::getInstance()->Add(owner);
}

// ---- contacts ---------------------------------------------------------------------

void Actor::setContactCallback(Phys::RigidBody2D* body, ContactCallback pfnCallback)
{
    m_pContactBody = body;
    m_pfnContact = pfnCallback;
    // Room for a crowd of touching bodies, so a walk in play asks for none.
    const size_t CONTACT_ROOM = 16;
    if (pfnCallback) {
        m_UnvisitedContacts.reserve(CONTACT_ROOM);
        m_EndedContacts.reserve(CONTACT_ROOM);
        ActorContacts::Follow(this);
    } else {
        ActorContacts::Unfollow(this);
    }
}

void Actor::removeContact(Phys::PhysicsBody* body)
{
    m_Contacts.erase(body);
    // A body freed by a callback of the walk must not be looked at later in it.
    m_UnvisitedContacts.erase(body);
}

namespace {

bool IsSensor(Phys::PhysicsBody* body)
{
    const Phys::RigidBody2D* const rigid = dynamic_cast<Phys::RigidBody2D*>(body);
    return rigid && rigid->IsSensor();
}

} // namespace

void Actor::updateContacts()
{
    if (!m_pContactBody || !m_pfnContact)
        return;
    // The touching bodies wait in a member set that removeContact also erases
    // from, so a body that goes away during a callback is not looked at later.
    m_UnvisitedContacts.clear();
    m_pContactBody->GetTouchingBodies(m_UnvisitedContacts);

    m_EndedContacts.clear();
    for (Phys::PhysicsBody* body : m_Contacts) {
        if (!m_UnvisitedContacts.count(body))
            m_EndedContacts.push_back(body);
    }
    // Each body leaves the set before its call, so a callback that changes the
    // set cannot disturb the walk or get a body reported twice. A callback that
    // stops following contacts ends the walk. Indexed: a callback may start a
    // nested walk of this actor that refills the list.
    for (size_t i = 0; i < m_EndedContacts.size(); ++i) {
        if (!m_pfnContact)
            break;
        Phys::PhysicsBody* const body = m_EndedContacts[i];
        if (m_Contacts.erase(body))
            callContact(body, true);
    }
    while (m_pfnContact && !m_UnvisitedContacts.empty()) {
        Phys::PhysicsBody* const body = *m_UnvisitedContacts.begin();
        m_UnvisitedContacts.erase(m_UnvisitedContacts.begin());
        if (IsSensor(body) && m_Contacts.insert(body).second)
            callContact(body, false);
    }
    m_UnvisitedContacts.clear();
}

void Actor::callContact(Phys::PhysicsBody* body, bool bEnded)
{
    (this->*m_pfnContact)(body, body->GetUserData(), bEnded);
}

// ---- hooks ------------------------------------------------------------------------

void Actor::onInitialize()
{
    if (!__PTR_GLOBAL->bToolMode)
        ActorMgr::getInstance()->QueueStart(this);
}

void Actor::onMessage(AMsg*)
{
}

void Actor::start()
{
}

void Actor::update(float)
{
}

void Actor::onPause()
{
}

void Actor::onResume()
{
}

} // namespace Core
