#include "Engine/Physics/core_EnginePhysics.h"

#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_PhysicsDevice.h"

namespace Core {

void StepEnginePhysics(float fFrameTime)
{
    Phys::PhysicsDevice* const device = GetEnginePhysicsDevice();
    if (!device || !device->m_bRunning)
        return;
    device->Update(fFrameTime);
    PhysObjMgr::getInstance()->Update();
}

} // namespace Core
