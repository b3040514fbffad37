#pragma once
// Registers the physics component classes with the class service, parents first:
//   "Core.Collider" (under "CU.Component"); "Core.ColliderEdge", "Core.Collider2D"
//   (under "Core.Collider"); "Core.ColliderBox2D", "Core.ColliderCircle",
//   "Core.ColliderPolygon" (under "Core.Collider2D"); "Core.ColliderBox",
//   "Core.ColliderSphere", "Core.ColliderGeomData", "Core.ColliderTriMesh"
//   (under "Core.Collider"); "Core.RigidBody", "Core.CharacterController",
//   "Core.CharacterController2D" (under "CU.Component").
// All but "Core.Collider" and "Core.Collider2D" can be created by name. Runs
// once; the components' constructors call it, so that they know their class
// even before the engine root registers everything.
#include <functional>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Core {

void RegisterPhysicsClasses();

// An editing tool's hook that appends the names of further choices of a
// property (the game's surface types for "SurfaceType"); empty clears it.
typedef std::function<void(const Utils::String& key, std::vector<Utils::String>& names)> PhysicsChoiceHook;
void SetPhysicsChoiceHook(const PhysicsChoiceHook& hook);

} // namespace Core
