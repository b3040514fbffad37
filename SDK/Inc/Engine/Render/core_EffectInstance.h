#pragma once
// One compiled variant of a library effect: the effect file compiled with the
// defines of a flag word, with each technique's uniforms sorted into the lists
// the drawing walks (per frame, per object, per material).
#include <map>
#include <string>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Rd {
class GpuEffect;
class Technique;
class Variable;
} // namespace Rd

namespace Core {

class EffectInstance
{
public:
    struct Parameter
    {
        Rd::Variable* m_pVariable; // owned by the technique
        u32 m_nUsage;              // an EffectUsage
        u32 m_nType;               // an EffectParamType
        std::string m_Name;        // the uniform's name: materials bind by it
    };

    class Technique
    {
    public:
        explicit Technique(Rd::Technique* technique) : m_pTechnique(technique) {}

        Rd::Technique* m_pTechnique;          // owned by the GPU effect
        std::vector<Parameter> m_FrameParams;    // shared uniforms
        std::vector<Parameter> m_ObjectParams;   // per-draw uniforms fed by the draw
        std::vector<Parameter> m_MaterialParams; // per-draw uniforms fed by the material
    };

    typedef std::map<std::string, Technique*> TechniqueMap;

    EffectInstance(const Utils::String& name, u32 flags) : m_Name(name), m_nFlags(flags) {}
    // Drops the techniques and releases the effect.
    ~EffectInstance();
    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    // Null when the compiled variant has no technique of that name.
    Technique* GetTechnique(const std::string& name) const;
    void ClearTechniques();

    Utils::String m_Name;          // the library effect's name
    u32 m_nFlags;                  // the normalised flag word
    u8 m_nShadowMode = 0;          // the pipeline's when it was compiled
    Rd::GpuEffect* m_pEffect = nullptr; // one reference
    TechniqueMap m_Techniques;     // owned
};

} // namespace Core
