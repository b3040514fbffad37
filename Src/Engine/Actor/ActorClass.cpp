// "Core.Actor": no properties of its own and abstract; actors are made by the
// game's own classes.
#include "Engine/Actor/core_ActorClasses.h"

namespace Core {

namespace {

class FClass_Actor : public CU::FCComponent
{
public:
    FClass_Actor() { setName(EngineClass<Actor>::NAME); }
};

} // namespace

CU::FClass* EngineClass<Actor>::newDescriptor()
{
    return new FClass_Actor();
}

} // namespace Core
