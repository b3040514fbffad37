// The module's registration list (the actor's descriptor sits beside Actor.cpp).
#include "Engine/Actor/core_ActorClasses.h"

namespace Core {

void RegisterActorClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<Actor>();
}

} // namespace Core
