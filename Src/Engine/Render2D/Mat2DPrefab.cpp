#include "Engine/Render2D/core_Mat2DPrefab.h"

#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_Technique.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

const char* const Mat2DPrefab::SHADER_FOLDER = "shaders/glsl/mobile/2d/";

Mat2DPrefab* Mat2DPrefab::Create(const Utils::String& shaderFile)
{
    const Utils::String path = Utils::String(SHADER_FOLDER) + shaderFile;
    Rd::GpuEffect* effect = NewGpuEffect();
    if (!effect)
        return nullptr;
    if (effect->LoadFromFile(path, nullptr) != 0) {
        effect->Release();
        return nullptr;
    }
    Rd::Technique* technique = effect->GetTechnique("generic");
    if (!technique) {
        effect->Release();
        return nullptr;
    }
    Mat2DPrefab* prefab = new Mat2DPrefab(effect, technique);
    // Every 2D draw feeds a picture and the place of its vertices, the latter
    // as one matrix or as the world and view-projection pair: a shader
    // without them cannot be drawn with.
    const bool placed = prefab->m_pWorldViewProjTM || (prefab->m_pWorldTM && prefab->m_pViewProjTM);
    if (!placed || !prefab->m_pDiffuseMap) {
        Utils::LogError("2D shader [%s] lacks u_diffuseMap, or both u_worldViewProjTM and the pair u_worldTM, "
                        "u_viewProjTM.",
                        path.c_str());
        prefab->Release();
        return nullptr;
    }
    return prefab;
}

bool Mat2DPrefab::Register(const Utils::String& name, Mat2DPrefab* prefab)
{
    if (!prefab || !RenderPipeline2D::getInstance()->AddPrefab(name, prefab))
        return false;
    prefab->m_Name = name;
    return true;
}

Mat2DPrefab::Mat2DPrefab(Rd::GpuEffect* effect, Rd::Technique* technique)
    : m_pEffect(effect), m_pTechnique(technique), m_pWorldTM(technique->GetVariable("u_worldTM")),
      m_pViewProjTM(technique->GetVariable("u_viewProjTM")),
      m_pWorldViewProjTM(technique->GetVariable("u_worldViewProjTM")),
      m_pDiffuseMap(technique->GetVariable("u_diffuseMap"))
{
}

Mat2DPrefab::~Mat2DPrefab()
{
    for (ParamDef* def : m_Params) {
        Utils::SafeRelease(def->m_pDefault);
        delete def;
    }
    m_Params.clear();
    Utils::SafeRelease(m_pEffect);
}

void Mat2DPrefab::AddParam(const Utils::String& name, const char* uniform, MaterialParameter* defaultValue,
                           bool exposed)
{
    Rd::Variable* variable = m_pTechnique->GetVariable(uniform);
    if (!variable || !defaultValue) {
        Utils::SafeRelease(defaultValue);
        return;
    }
    ParamDef* def = new ParamDef();
    def->m_Name = name;
    def->m_pVariable = variable;
    def->m_pDefault = defaultValue;
    def->m_bExposed = exposed;
    m_Params.push_back(def);
}

const Mat2DPrefab::ParamDef* Mat2DPrefab::FindParam(const Utils::String& name) const
{
    for (const ParamDef* def : m_Params)
        if (def->m_Name == name)
            return def;
    return nullptr;
}

} // namespace Core
