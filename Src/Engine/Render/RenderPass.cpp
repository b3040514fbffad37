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

} // namespace

void RenderPass_Default::Render(RenderSystem* system)
{
    Camera* camera = system->GetCamera();
    SceneManager* scene = system->GetSceneManager();
    RenderPipeline* pipeline = RenderPipeline::getInstance();
    Rd::RenderDevice* device = GetRenderDevice();
    // Without a view camera or a scene the pass only clears.
    if (!camera || !scene) {
        if (device)
            device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        return;
    }

    camera->setExtraViewTransform(false);
    pipeline->SetCullModes(Rd::CULL_NONE, Rd::CULL_BACK);
    pipeline->SetTechniqueName(Utils::String("lighting"));
    pipeline->SetAmbientColour(scene->getAmbientColour());
    if (device)
        device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    system->NotifyFrameStarted();
    camera->updateFrustum();
    TakeLight(*scene, *pipeline);
    pipeline->SetCamera(camera);

    scene->queueRenderables([pipeline](Entity* entity, u32 layer) { pipeline->Queue(entity, layer); });
    pipeline->Render();
    pipeline->ClearQueues();

    for (SceneManager::ExtraRenderer* renderer : scene->getExtraRenderers())
        if (renderer->m_bEnabled)
            renderer->draw(camera);
    system->NotifyFrameEnded();
}

} // namespace Core
