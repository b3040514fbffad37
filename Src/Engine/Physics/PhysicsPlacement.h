#pragma once
// What every physics component reads when it places a body: the engine's
// device, the owner node and its transform, and the scales that turn scene
// units into physics units.
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace CU {
class Component;
} // namespace CU

namespace Phys {
class PhysicsDevice;
class RigidBody2D;
class RigidShape;
} // namespace Phys

namespace Core {

class Actor;
class Node;

struct PhysicsPlacement
{
    // Fills the placement from the component's owner node and the engine's
    // device, read now. False (and nothing placed) without a device or without
    // an owner; an owner that is no scene node is logged.
    bool Take(const CU::Component& component);

    Phys::PhysicsDevice* pDevice = nullptr;
    Node* pNode = nullptr;
    float fUnitScale = 1.0f;               // u: physics units per scene unit
    Math::Vector3 vScale;                  // k: u times the owner's world scale, per axis
    Math::Vector3 vLocalPosition;          // p
    Math::Quaternion qLocalOrientation;    // q
    Math::Vector3 vWorldPosition;          // P
    Math::Quaternion qWorldOrientation;    // Q
};

// The owner's first component that is a kind of "Core.Actor", or null.
Actor* FindOwnerActor(const CU::Component& component);

// Dynamic of that mass when it is above 0; otherwise the body the usage asks for.
Phys::RigidBody2D* CreateBodyOfUsage(Phys::PhysicsDevice& device, const Phys::RigidShape& shape, u32 nUsage,
                                     const Math::Vector3& position, const Math::Quaternion& orientation, float fMass);

// Hands a component's body back to the device that made it, after every
// callback actor has let go of it. Null bodies are ignored.
void ReturnBody(Phys::PhysicsDevice* device, Phys::RigidBody2D* body);

} // namespace Core
