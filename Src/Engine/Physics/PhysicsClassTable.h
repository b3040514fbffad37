#pragma once
// The registered descriptors of the physics component classes, looked up once
// so that constructors need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum PhysicsClassId
{
    PHYSICS_CLASS_COLLIDER,
    PHYSICS_CLASS_COLLIDER_EDGE,
    PHYSICS_CLASS_COLLIDER2D,
    PHYSICS_CLASS_COLLIDER_BOX2D,
    PHYSICS_CLASS_COLLIDER_CIRCLE,
    PHYSICS_CLASS_COLLIDER_POLYGON,
    PHYSICS_CLASS_COLLIDER_BOX,
    PHYSICS_CLASS_COLLIDER_SPHERE,
    PHYSICS_CLASS_COLLIDER_GEOM_DATA,
    PHYSICS_CLASS_COLLIDER_TRI_MESH,
    PHYSICS_CLASS_RIGID_BODY,
    PHYSICS_CLASS_CHARACTER_CONTROLLER,
    PHYSICS_CLASS_CHARACTER_CONTROLLER2D,
    PHYSICS_CLASS_COUNT
};

// The descriptor registered under the class's name (registering the physics
// classes on first use); null only when the class service refused it.
CU::FClass* GetPhysicsClass(PhysicsClassId id);

} // namespace Core
