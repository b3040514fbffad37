#include "Engine/Physics/core_EnginePhysics.h"

#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_PhysicsDevice.h"

namespace Core {

namespace {
Phys::PhysicsDevice* g_pPhysicsDevice = nullptr;
} // namespace

Phys::PhysicsDevice* GetEnginePhysicsDevice()
{
    return g_pPhysicsDevice;
}

void SetEnginePhysicsDevice(Phys::PhysicsDevice* device)
{
    g_pPhysicsDevice = device;
}

void StepEnginePhysics(float fFrameTime)
{
    if (!g_pPhysicsDevice || !g_pPhysicsDevice->m_bRunning)
        return;
    g_pPhysicsDevice->Update(fFrameTime);
    PhysObjMgr::getInstance()->Update();
}

} // namespace Core
