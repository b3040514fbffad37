// The engine root's list of render systems.
#include <algorithm>

#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

RenderSystem* Root::CreateRenderSystem()
{
    RenderSystem* system = RenderSystem::Create();
    m_RenderSystems.push_back(system);
    return system;
}

u32 Root::DestroyRenderSystem(RenderSystem* system)
{
    const auto it = std::find(m_RenderSystems.begin(), m_RenderSystems.end(), system);
    if (it == m_RenderSystems.end())
        return RESULT_FAIL;
    m_RenderSystems.erase(it);
    system->Release();
    return RESULT_OK;
}

} // namespace Core
