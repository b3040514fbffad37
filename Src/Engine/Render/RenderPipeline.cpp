#include "Engine/Render/core_RenderPipeline.h"

#include "Engine/Render/core_EffectDesc.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

const char* const RenderPipeline::SHADER_LIBRARY = "shaders/es_shaderlib.xml";
const char* const RenderPipeline::ERROR_EFFECT = "error";

RenderPipeline* RenderPipeline::getInstance()
{
    static RenderPipeline s_Pipeline;
    return &s_Pipeline;
}

RenderPipeline::~RenderPipeline()
{
    Shutdown();
}

void RenderPipeline::Initialize()
{
    m_OpaqueBlend = Rd::BLEND_DESC();
    m_TranslucentBlend = Rd::BLEND_DESC();
    m_TranslucentBlend.BlendEnable[0] = true;
    m_OpaqueDepth = Rd::DEPTH_STENCIL_DESC();
    m_OpaqueDepth.DepthEnable = true;
    m_OpaqueDepth.DepthWriteMask = 1;
    m_TranslucentDepth = m_OpaqueDepth;
    m_TranslucentDepth.DepthWriteMask = 0;
    if (Rd::RenderDevice* device = GetRenderDevice())
        device->GetRasterizerState(&m_Rasterizer);
    LoadLibrary();
    // Published here too, for programs and tests that start without the root.
    __PTR_GLOBAL->pRenderPipeline = this;
}

void RenderPipeline::FreeInstances()
{
    for (EffectInstance* instance : m_effectPool)
        delete instance;
    m_effectPool.clear();
    m_OpaqueQueue.clear();
    m_TranslucentQueue.clear();
    m_FailedVariants.clear();
    m_nErrorSlot = -1;
    m_bErrorEffectFailed = false;
}

void RenderPipeline::Shutdown()
{
    for (auto& entry : m_sharderLib)
        delete entry.second;
    m_sharderLib.clear();
    FreeInstances();
    m_TranslucentList.clear();
    m_pCamera = nullptr;
}

void RenderPipeline::Reset()
{
    for (EffectInstance* instance : m_effectPool) {
        Utils::SafeRelease(instance->m_pEffect);
        instance->ClearTechniques();
        loadInstance(instance);
    }
}

const EffectDesc* RenderPipeline::FindEffect(const Utils::String& name) const
{
    const auto it = m_sharderLib.find(name);
    return it != m_sharderLib.end() ? it->second : nullptr;
}

int RenderPipeline::GetEffectSlot(const Utils::String& name, u32 flags)
{
    const u32 normalised = NormaliseEffectFlags(flags);
    for (size_t slot = 0; slot < m_effectPool.size(); ++slot) {
        const EffectInstance* instance = m_effectPool[slot];
        if (instance->m_Name == name && instance->m_nFlags == normalised && instance->m_nShadowMode == m_nShadowMode)
            return int(slot);
    }
    // A variant that failed once is not compiled (nor logged) again.
    const VariantKey key(name, normalised, m_nShadowMode);
    if (m_FailedVariants.count(key))
        return name == ERROR_EFFECT ? -1 : ErrorSlot();

    if (!FindEffect(name)) {
        Utils::LogError("Effect [%s] is not in the shader library; the error effect stands in.", name.c_str());
        m_FailedVariants.insert(key);
        return name == ERROR_EFFECT ? -1 : ErrorSlot();
    }
    EffectInstance* instance = new EffectInstance(name, normalised);
    if (loadInstance(instance) != RESULT_OK) {
        delete instance;
        m_FailedVariants.insert(key);
        return name == ERROR_EFFECT ? -1 : ErrorSlot();
    }
    m_effectPool.push_back(instance);
    m_OpaqueQueue.push_back(EffectSlot{instance, {}});
    m_TranslucentQueue.push_back(EffectSlot{instance, {}});
    return int(m_effectPool.size() - 1);
}

int RenderPipeline::ErrorSlot()
{
    if (m_bErrorEffectFailed)
        return -1;
    const int slot = GetEffectSlot(Utils::String(ERROR_EFFECT), 0);
    if (slot < 0) {
        m_bErrorEffectFailed = true;
        Utils::LogError("The error effect [%s] cannot be compiled; materials without an effect are not drawn.",
                        ERROR_EFFECT);
    }
    return slot;
}

EffectInstance* RenderPipeline::getInstance(int slot) const
{
    if (!ENGINE_ASSERT_TEXT(slot >= 0 && slot < int(m_effectPool.size()), "Slot < (int)m_effectPool.size()"))
        return nullptr;
    return m_effectPool[size_t(slot)];
}

u32 RenderPipeline::loadInstance(EffectInstance* instance)
{
    Rd::RenderDevice* device = GetRenderDevice();
    Base::Resource* resource =
        device ? device->GetResourceManager()->CreateResource(Rd::RESOURCE_GPU_EFFECT) : nullptr;
    instance->m_pEffect = dynamic_cast<Rd::GpuEffect*>(resource);
    if (!instance->m_pEffect) {
        Utils::SafeRelease(resource);
        Utils::LogError("Effect [%s] cannot be made: no render device.", instance->m_Name.c_str());
        return RESULT_FAIL;
    }
    const Utils::String fileName = Utils::String("shaders/es_") + instance->m_Name + ".shader";
    Utils::ParamMap defines;
    EffectDefines(instance->m_nFlags, m_nShadowMode, defines);
    instance->m_nShadowMode = m_nShadowMode;
    if (instance->m_pEffect->LoadFromFile(fileName, &defines) != RESULT_OK) {
        Utils::LogError("Effect [%s] flags [0x%X] does not compile; the error effect stands in.",
                        instance->m_Name.c_str(), instance->m_nFlags);
        return RESULT_FAIL;
    }
    const EffectDesc* description = FindEffect(instance->m_Name);
    if (!description)
        return RESULT_FAIL;
    for (const auto& entry : description->m_Techniques) {
        Rd::Technique* deviceTechnique = instance->m_pEffect->GetTechnique(entry.first);
        if (!deviceTechnique)
            continue;
        EffectInstance::Technique* technique = new EffectInstance::Technique(deviceTechnique);
        instance->m_Techniques[entry.first] = technique;
        // Uniforms a define compiled away are simply not there.
        for (const EffectDesc::ParameterDef* definition : entry.second->m_Shared)
            if (Rd::Variable* variable = deviceTechnique->GetVariable(definition->m_Name))
                technique->m_FrameParams.push_back(
                    {variable, definition->m_nUsage, definition->m_nType, definition->m_Name});
        for (const EffectDesc::ParameterDef* definition : entry.second->m_PerDraw) {
            Rd::Variable* variable = deviceTechnique->GetVariable(definition->m_Name);
            if (!variable)
                continue;
            const EffectInstance::Parameter parameter{variable, definition->m_nUsage, definition->m_nType,
                                                     definition->m_Name};
            if (definition->m_nUsage == USAGE_MATERIAL)
                technique->m_MaterialParams.push_back(parameter);
            else
                technique->m_ObjectParams.push_back(parameter);
        }
    }
    return RESULT_OK;
}

} // namespace Core
