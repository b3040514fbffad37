#pragma once
// The render device the render system draws with: the engine root's.
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

inline Rd::RenderDevice* RootRenderDevice()
{
    Root* root = __PTR_GLOBAL->pRoot;
    return root ? root->pRenderDevice : nullptr;
}

} // namespace Core
