#pragma once
// The engine's physics-device slot: the device of the running level, or none.
// Only the game writes it (when it builds and unloads a level); engine code
// reads it and checks it before every use.
namespace Phys {
class PhysicsDevice;
} // namespace Phys

namespace Core {

Phys::PhysicsDevice* GetEnginePhysicsDevice();
// Not owned; null empties the slot.
void SetEnginePhysicsDevice(Phys::PhysicsDevice* device);

// The physics part of the frame step: when the slot holds a device whose
// running flag is set, advances it by the frame time and copies the moved
// bodies and characters back into their nodes (PhysObjMgr::Update).
void StepEnginePhysics(float fFrameTime);

} // namespace Core
