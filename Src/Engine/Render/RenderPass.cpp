#include <cmath>

#include "Engine/Render/core_RenderPass.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_SceneManager.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

namespace {

const char* const DIRECTIONAL_LIGHT_CLASS = "Core.DirectionalLight";

void TakeLight(const SceneManager& scene, RenderPipeline& pipeline)
{
    const SceneManager::LightList& lights = scene.getLights();
    if (lights.empty()) {
        pipeline.SetLightDirection(Math::Vector3(0.0f, 1.0f, 0.0f));
        pipeline.SetLightColour(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        return;
    }
    // Only the first light counts; a light that is not directional keeps the
    // previous direction.
    LightEntity* light = lights.front();
    if (light->isClass(Utils::String(DIRECTIONAL_LIGHT_CLASS))) {
        Math::Vector3 direction = static_cast<DirectionalLight*>(light)->getDirection();
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                                       direction.z * direction.z);
        if (double(length) > 1e-8)
            direction = direction * (1.0f / length);
        pipeline.SetLightDirection(direction);
    }
    pipeline.SetLightColour(light->getColor());
}

bool HasEnabledExtraRenderer(const SceneManager& scene)
{
    for (const SceneManager::ExtraRenderer* renderer : scene.getExtraRenderers())
        if (renderer->m_bEnabled)
            return true;
    return false;
}

// Whether anything but the pass's own 3D draws may run in its frame after its
// clear and test against depth or stencil: a frame listener or another pass.
bool OthersMayUseDepth(const RenderSystem& system)
{
    return system.GetFrameListenerCount() > 0 || system.GetRenderPasses().size() > 1;
}

} // namespace

void RenderPass_Default::Render(RenderSystem* system)
{
    Camera* camera = system->GetCamera();
    SceneManager* scene = system->GetSceneManager();
    RenderPipeline* pipeline = RenderPipeline::getInstance();
    Rd::RenderDevice* device = GetRenderDevice();
    // Depth and stencil are cleared only in a frame that can test against
    // them: a 2D frame (its pipeline draws with both tests off) pays for the
    // colour alone.
    const bool depthFirst = OthersMayUseDepth(*system);
    const u32 clear = depthFirst ? Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH : Rd::CLEAR_COLOUR;
    // Without a view camera or a scene the pass only clears.
    if (!camera || !scene) {
        if (device)
            device->Clear(clear);
        return;
    }

    camera->setExtraViewTransform(false);
    pipeline->SetCullModes(Rd::CULL_NONE, Rd::CULL_BACK);
    pipeline->SetTechniqueName(Utils::String("lighting"));
    pipeline->SetAmbientColour(scene->getAmbientColour());
    if (device)
        device->Clear(clear);
    system->NotifyFrameStarted();
    camera->updateFrustum();
    TakeLight(*scene, *pipeline);
    pipeline->SetCamera(camera);

    scene->queueRenderables([pipeline](Entity* entity, u32 layer) { pipeline->Queue(entity, layer); });
    // Nothing has drawn since the colour clear: the depth clear joins it.
    if (device && !depthFirst && (pipeline->HasQueued() || HasEnabledExtraRenderer(*scene)))
        device->Clear(Rd::CLEAR_DEPTH);
    pipeline->Render();
    pipeline->ClearQueues();

    for (SceneManager::ExtraRenderer* renderer : scene->getExtraRenderers())
        if (renderer->m_bEnabled)
            renderer->draw(camera);
    system->NotifyFrameEnded();
}

} // namespace Core
