#include "LibAux/Platform/aux_DeviceInfo.h"

#include "Engine/Input/core_ViewMapping.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Aux {

const Utils::SystemInfo& DeviceInfo()
{
    const Utils::SystemInfo* const info = Core::__PTR_GLOBAL->pSystemInfo;
    return info ? *info : *Utils::SystemInfo::getInstance();
}

float ScreenScale()
{
    return Core::ViewMapping::ScreenScale();
}

Rd::RenderContext* DefaultRenderContext()
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    return root ? root->pDefaultRenderContext : nullptr;
}

} // namespace Aux
