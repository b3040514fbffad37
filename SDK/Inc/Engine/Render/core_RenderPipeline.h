#pragma once
// The engine's 3D renderer: the shader library ("shaders/es_shaderlib.xml"),
// the pool of compiled effect variants that materials ask for by effect name
// and flag word, and the queues of render data drawn per variant each frame.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Render/core_EffectFlags.h"
#include "Engine/Render/core_EffectInstance.h"
#include "Engine/Scene/Tweens/core_Resetable.h"
#include "RenderDevice/rd_RenderState.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_SortKey.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Math/math_Vector4.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class Camera;
class EffectDesc;
class Entity;
struct RenderData;

class RenderPipeline : public Resetable
{
public:
    // The variants drawn together: one per pool entry in each queue.
    struct EffectSlot
    {
        EffectInstance* m_pInstance;        // not owned
        std::vector<RenderData*> m_Data;    // queued this frame; borrowed
    };

    enum : u32 { QUEUE_OPAQUE = 0, QUEUE_TRANSLUCENT = 1 };

    static const char* const SHADER_LIBRARY; // "shaders/es_shaderlib.xml"
    // The effect that stands in for an unknown effect or a variant that does
    // not compile: the error material's effect.
    static const char* const ERROR_EFFECT; // "error"

    static RenderPipeline* getInstance();

    // State records, then the shader library.
    void Initialize();
    // Frees the library and every variant.
    void Shutdown();
    // Recompiles every variant in place; slots do not change.
    void Reset() override;

    // The slot of the variant of effect name and flags, compiled on first use.
    // An unknown effect or a variant that fails to compile logs once and
    // answers the error effect's slot; -1 when even that cannot be had.
    int GetEffectSlot(const Utils::String& name, u32 flags);
    // Null (after an assertion) for a slot outside the pool.
    EffectInstance* getInstance(int slot) const;
    u32 GetInstanceCount() const { return u32(m_effectPool.size()); }
    const EffectDesc* FindEffect(const Utils::String& name) const;

    // Files the renderables of a visible entity that implements IQueueable3D
    // (the geometry entities), after its prepare-render step, when it passes
    // the camera's frustum test or is not cullable; other entities are
    // ignored. The layer is not used.
    void Queue(Entity* entity, u32 layer);
    // Files a render datum for this frame: queue 0 opaque, 1 translucent. Data
    // whose material has no slot are not drawn.
    void QueueRenderData(RenderData* data, u32 queue);
    // The rasterizer record, the opaque pass, then (when on) the translucent pass.
    void Render();
    void ClearQueues();
    // True when a queue holds anything for Render to draw.
    bool HasQueued() const;

    // Frame settings, written by the default pass.
    void SetCamera(Camera* camera) { m_pCamera = camera; }
    Camera* GetCamera() const { return m_pCamera; }
    void SetTechniqueName(const Utils::String& name) { m_TechniqueName = name; }
    const Utils::String& GetTechniqueName() const { return m_TechniqueName; }
    void SetCullModes(u32 twoSided, u32 oneSided) { m_nCullTwoSided = twoSided; m_nCullOneSided = oneSided; }
    void SetAmbientColour(const Math::ColourValue& colour) { m_AmbientColour = colour; }
    const Math::ColourValue& GetAmbientColour() const { return m_AmbientColour; }
    void SetLightDirection(const Math::Vector3& direction) { m_LightDirection = direction; }
    const Math::Vector3& GetLightDirection() const { return m_LightDirection; }
    void SetLightColour(const Math::ColourValue& colour) { m_LightColour = colour; }
    const Math::ColourValue& GetLightColour() const { return m_LightColour; }
    void SetShadowMode(u8 mode) { m_nShadowMode = mode; }
    u8 GetShadowMode() const { return m_nShadowMode; }
    void SetTranslucencyOn(bool on) { m_bTranslucencyOn = on; }

private:
    RenderPipeline() = default;
    ~RenderPipeline() override;
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    void LoadLibrary();
    // 0 on success; non-zero after logging why the variant is unusable.
    u32 loadInstance(EffectInstance* instance);
    int ErrorSlot();
    void FreeInstances();

    void ComputeFrameValues();
    void SetFrameParams(const EffectInstance::Technique& technique);
    void SetObjectParams(const EffectInstance::Technique& technique, const RenderData& data);
    // Applies the technique of the frame's name; null when the variant lacks it.
    EffectInstance::Technique* ApplyTechnique(const EffectInstance& instance);
    // Orders the gathered translucent pieces from far to near the eye; equal
    // distances keep their gathered order.
    void SortFarToNear();
    void RenderOpaque();
    void RenderTranslucent();
    void DrawData(const EffectInstance::Technique& technique, const RenderData& data, bool translucent);

public:
    std::map<Utils::String, EffectDesc*> m_sharderLib; // owned, by effect name
    std::vector<EffectInstance*> m_effectPool;         // owned; the position is the slot

private:
    typedef std::tuple<Utils::String, u32, u8> VariantKey;

    std::vector<EffectSlot> m_OpaqueQueue;
    std::vector<EffectSlot> m_TranslucentQueue;
    std::set<VariantKey> m_FailedVariants; // answered with the error slot, logged once
    int m_nErrorSlot = -1;
    bool m_bErrorEffectFailed = false;
    u8 m_nShadowMode = 0;
    bool m_bTranslucencyOn = true;

    Math::Vector3 m_LightDirection{0.0f, 1.0f, 0.0f};
    Math::ColourValue m_LightColour{1.0f, 1.0f, 1.0f, 1.0f};
    Math::ColourValue m_AmbientColour{1.0f, 1.0f, 1.0f, 1.0f};
    Camera* m_pCamera = nullptr;
    Utils::String m_TechniqueName;
    u32 m_nCullTwoSided = 0;
    u32 m_nCullOneSided = 2;

    Rd::BLEND_DESC m_OpaqueBlend;
    Rd::BLEND_DESC m_TranslucentBlend;
    Rd::DEPTH_STENCIL_DESC m_OpaqueDepth;
    Rd::DEPTH_STENCIL_DESC m_TranslucentDepth;
    Rd::RASTERIZER_DESC m_Rasterizer;

    // Per-frame values of the pass being drawn.
    Math::Matrix4 m_ViewProjection;
    Math::Matrix4 m_View;
    Math::Vector3 m_EyePosition;
    Math::Vector4 m_BoneRows[MAX_GPU_BONES * 3]; // three rows a bone
    std::vector<std::pair<EffectInstance*, RenderData*>> m_TranslucentList; // reused every frame
    std::vector<Math::SortKey> m_TranslucentKeys;                          // reused: distance, gathered place
    std::vector<std::pair<EffectInstance*, RenderData*>> m_TranslucentScratch; // reused
};

} // namespace Core
