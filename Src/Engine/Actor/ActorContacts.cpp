#include "ActorContacts.h"

namespace Core {

namespace ActorContacts {

// The physics object manager is not part of the engine yet: until it is, no
// component destroys sensor bodies, so there is no set to keep.
void Follow(Actor*)
{
}

void Unfollow(Actor*)
{
}

} // namespace ActorContacts

} // namespace Core
