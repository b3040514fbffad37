#pragma once
// Where an actor says that it follows physics contacts or stops doing so. The
// physics object manager keeps the set of such actors, so that a sensor body
// that goes away can be taken out of their contact sets before it is freed.
// The physics side implements these two (Physics/ActorContacts.cpp): actors
// need nothing of physics beyond the body interfaces they read contacts from.

namespace Core {

class Actor;

namespace ActorContacts {

void Follow(Actor* actor);
void Unfollow(Actor* actor);

} // namespace ActorContacts

} // namespace Core
