#pragma once
// What the 3D visuals read from the engine at draw time: the device's packed
// vertex colour, the camera of the view being drawn and the frame time.
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

// The render device's packed form; without a device (tools, tests) the
// engine's own RGBA byte order, which the GL device shares.
inline u32 PackVertexColour(const Math::ColourValue& colour)
{
    const Rd::RenderDevice* const device = GetRenderDevice();
    return device ? device->ColourToPacked(colour) : colour.toPacked();
}

// The current render system's camera; drawing outside a render system, the 3D
// pipeline's; else none.
inline Camera* ViewCamera()
{
    if (const RenderSystem* const current = RenderSystem::GetCurrent())
        if (Camera* const camera = current->GetCamera())
            return camera;
    const RenderPipeline* const pipeline = __PTR_GLOBAL->pRenderPipeline;
    return pipeline ? pipeline->GetCamera() : nullptr;
}

// The engine root's current frame time in seconds; 0 without a root.
inline float CurrentFrameTime()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->fFrameTime : 0.0f;
}

} // namespace Core
