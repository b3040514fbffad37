#include "Engine/Render/core_EffectDesc.h"
#include "Engine/Render/core_EffectInstance.h"
#include "RenderDevice/rd_GpuEffect.h"

namespace Core {

EffectDesc::ParameterDef::~ParameterDef()
{
    delete[] m_pDefaultValues;
    delete m_pDefaultText;
}

EffectDesc::TechniqueDef::~TechniqueDef()
{
    for (ParameterDef* definition : m_Shared)
        delete definition;
    for (ParameterDef* definition : m_PerDraw)
        delete definition;
}

EffectDesc::~EffectDesc()
{
    for (auto& entry : m_Techniques)
        delete entry.second;
}

EffectInstance::~EffectInstance()
{
    ClearTechniques();
    Utils::SafeRelease(m_pEffect);
}

EffectInstance::Technique* EffectInstance::GetTechnique(const std::string& name) const
{
    const auto it = m_Techniques.find(name);
    return it != m_Techniques.end() ? it->second : nullptr;
}

void EffectInstance::ClearTechniques()
{
    for (auto& entry : m_Techniques)
        delete entry.second;
    m_Techniques.clear();
}

} // namespace Core
