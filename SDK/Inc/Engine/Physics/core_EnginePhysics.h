#pragma once
// The physics device of the running level lives in the engine root; the game
// stores it there when it builds a level and clears it when it unloads one.
// Engine code reads it through the global pointer table and checks it before
// every use.
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

// The root's physics device; null between levels or before the root exists.
inline Phys::PhysicsDevice* GetEnginePhysicsDevice()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->pPhysicsDevice : nullptr;
}

} // namespace Core
