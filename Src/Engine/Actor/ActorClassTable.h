#pragma once
// The registered descriptor of the actor class, looked up
// once so that constructors need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum ActorClassId
{
    ACTOR_CLASS_ACTOR,
    ACTOR_CLASS_COUNT
};

// The descriptor registered under the class's name (registering the classes
// on first use); null only when the class service refused it.
CU::FClass* GetActorClass(ActorClassId id);

} // namespace Core
