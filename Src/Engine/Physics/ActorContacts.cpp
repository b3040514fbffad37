// The physics side of the actors' contact seam: the physics object manager
// files the actors that follow contacts.
#include "Actor/ActorContacts.h"

#include "Engine/Physics/core_PhysObjMgr.h"

namespace Core {

namespace ActorContacts {

void Follow(Actor* actor)
{
    if (PhysObjMgr::IsAlive())
        PhysObjMgr::getInstance()->AddCallbackActor(actor);
}

// Actors that die after the manager at program exit have nothing to leave.
void Unfollow(Actor* actor)
{
    if (PhysObjMgr::IsAlive())
        PhysObjMgr::getInstance()->RemoveCallbackActor(actor);
}

} // namespace ActorContacts

} // namespace Core
