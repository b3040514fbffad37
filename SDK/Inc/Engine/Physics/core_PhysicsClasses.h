#pragma once
// The physics component classes. All
// but "Core.Collider" and "Core.Collider2D" can be created by name.
#include <functional>
#include <vector>

#include "Engine/Classes/core_EngineClass.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class Collider;
class ColliderEdge;
class Collider2D;
class ColliderBox2D;
class ColliderCircle;
class ColliderPolygon;
class ColliderBox;
class ColliderSphere;
class ColliderGeomData;
class ColliderTriMesh;
class RigidBody;
class CharacterController;
class CharacterController2D;

CORE_ENGINE_CLASS(Collider, CU::Component, "Core.Collider");
CORE_ENGINE_CLASS(ColliderEdge, Collider, "Core.ColliderEdge");
CORE_ENGINE_CLASS(Collider2D, Collider, "Core.Collider2D");
CORE_ENGINE_CLASS(ColliderBox2D, Collider2D, "Core.ColliderBox2D");
CORE_ENGINE_CLASS(ColliderCircle, Collider2D, "Core.ColliderCircle");
CORE_ENGINE_CLASS(ColliderPolygon, Collider2D, "Core.ColliderPolygon");
CORE_ENGINE_CLASS(ColliderBox, Collider, "Core.ColliderBox");
CORE_ENGINE_CLASS(ColliderSphere, Collider, "Core.ColliderSphere");
CORE_ENGINE_CLASS(ColliderGeomData, Collider, "Core.ColliderGeomData");
CORE_ENGINE_CLASS(ColliderTriMesh, Collider, "Core.ColliderTriMesh");
CORE_ENGINE_CLASS(RigidBody, CU::Component, "Core.RigidBody");
CORE_ENGINE_CLASS(CharacterController, CU::Component, "Core.CharacterController");
CORE_ENGINE_CLASS(CharacterController2D, CU::Component, "Core.CharacterController2D");

// An editing tool's hook that appends the names of further choices of a
// property (the game's surface types for "SurfaceType"); empty clears it.
typedef std::function<void(const Utils::String& key, std::vector<Utils::String>& names)> PhysicsChoiceHook;
void SetPhysicsChoiceHook(const PhysicsChoiceHook& hook);

} // namespace Core
