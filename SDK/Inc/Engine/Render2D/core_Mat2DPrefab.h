#pragma once
// A shader variant of 2D drawing ("Normal", "GrayScale", ...): the compiled
// effect, its technique "generic", the three variables every 2D draw feeds and
// the definitions of its extra parameters with their default values.
#include <vector>

#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class GpuEffect;
class Technique;
class Variable;
} // namespace Rd

namespace Core {

class MaterialParameter;

class Mat2DPrefab : public Utils::RefCount
{
public:
    struct ParamDef
    {
        Utils::String m_Name;                     // as materials and stored values know it
        Rd::Variable* m_pVariable = nullptr;      // the uniform it feeds
        MaterialParameter* m_pDefault = nullptr;  // one reference
        bool m_bExposed = false;                  // offered as a stored value
    };

    static const char* const SHADER_FOLDER; // "shaders/glsl/mobile/2d/"

    // Loads the shader file of the 2D folder; null (nothing kept) when it does
    // not load, lacks the technique "generic" or "u_diffuseMap", or has neither
    // "u_worldViewProjTM" nor both "u_worldTM" and "u_viewProjTM".
    static Mat2DPrefab* Create(const Utils::String& shaderFile);
    // Enters the prefab in the 2D pipeline's registry; it takes the name only
    // when the name was free.
    static bool Register(const Utils::String& name, Mat2DPrefab* prefab);

    // Takes over the caller's reference of the default value, also when the
    // technique lacks the uniform (then nothing is defined and it is released).
    void AddParam(const Utils::String& name, const char* uniform, MaterialParameter* defaultValue, bool exposed);
    const ParamDef* FindParam(const Utils::String& name) const;
    const std::vector<ParamDef*>& GetParams() const { return m_Params; }
    bool HasParams() const { return !m_Params.empty(); }

    const Utils::String& GetName() const { return m_Name; }
    Rd::Technique* GetTechnique() const { return m_pTechnique; }
    Rd::Variable* GetWorldMatrixVariable() const { return m_pWorldTM; }
    Rd::Variable* GetViewProjVariable() const { return m_pViewProjTM; }
    // The view-projection times the world matrix, for shaders that take the
    // product ready made: a vertex then goes through one matrix, not two.
    Rd::Variable* GetWorldViewProjVariable() const { return m_pWorldViewProjTM; }
    Rd::Variable* GetDiffuseMapVariable() const { return m_pDiffuseMap; }

protected:
    ~Mat2DPrefab() override;

private:
    Mat2DPrefab(Rd::GpuEffect* effect, Rd::Technique* technique);
    Mat2DPrefab(const Mat2DPrefab&) = delete;
    Mat2DPrefab& operator=(const Mat2DPrefab&) = delete;

    Utils::String m_Name;             // empty until registered
    std::vector<ParamDef*> m_Params;  // owned
    Rd::GpuEffect* m_pEffect;         // one reference
    Rd::Technique* m_pTechnique;      // "generic"
    Rd::Variable* m_pWorldTM;         // "u_worldTM", or null
    Rd::Variable* m_pViewProjTM;      // "u_viewProjTM", or null
    Rd::Variable* m_pWorldViewProjTM; // "u_worldViewProjTM", or null
    Rd::Variable* m_pDiffuseMap;      // "u_diffuseMap"
};

} // namespace Core
