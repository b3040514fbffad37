#pragma once
// One effect of the shader library: its techniques and, per technique, the
// uniforms it uses with what feeds them (usage), their type and whether they
// are set once per frame (shared) or per draw.
#include <map>
#include <string>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Core {

// What feeds a uniform.
enum EffectUsage : u32
{
    USAGE_VIEW_PROJECTION = 0,
    USAGE_WORLD = 1,
    USAGE_CAMERA_POSITION = 3,
    USAGE_VIEW = 4,
    USAGE_IDENTITY = 5,
    USAGE_BONES = 6,
    USAGE_AMBIENT_COLOUR = 40,
    USAGE_LIGHT_DIRECTION = 41,
    USAGE_LIGHT_COLOUR = 42,
    USAGE_MATERIAL = 80, // a material parameter
};

// A uniform's value type.
enum EffectParamType : u32
{
    PARAM_FLOAT = 0,
    PARAM_VECTOR2 = 1,
    PARAM_VECTOR3 = 2,
    PARAM_VECTOR4 = 3,
    PARAM_COLOUR = 4,
    PARAM_TEXTURE = 5,
    PARAM_UV_MATRIX = 6,
};

class EffectDesc
{
public:
    class ParameterDef
    {
    public:
        ParameterDef() = default;
        ~ParameterDef();
        ParameterDef(const ParameterDef&) = delete;
        ParameterDef& operator=(const ParameterDef&) = delete;

        // Type + 1 floats, or null (texture types keep their text instead).
        u32 GetDefaultCount() const { return m_nType == PARAM_TEXTURE ? 0 : m_nType + 1; }

        Utils::String m_Name;                 // the uniform's name
        u32 m_nUsage = 0;                     // an EffectUsage
        u32 m_nType = 0;                      // an EffectParamType
        u32 m_nEditable = 0;                  // kept for tools; the render system does not read it
        float* m_pDefaultValues = nullptr;    // owned; type + 1 floats, or null
        Utils::String* m_pDefaultText = nullptr; // owned; texture types only, or null
    };

    class TechniqueDef
    {
    public:
        TechniqueDef() = default;
        ~TechniqueDef();
        TechniqueDef(const TechniqueDef&) = delete;
        TechniqueDef& operator=(const TechniqueDef&) = delete;

        std::vector<ParameterDef*> m_Shared;  // owned; set once per technique and frame
        std::vector<ParameterDef*> m_PerDraw; // owned; set per draw or by the material
    };

    EffectDesc() = default;
    ~EffectDesc();
    EffectDesc(const EffectDesc&) = delete;
    EffectDesc& operator=(const EffectDesc&) = delete;

    std::map<std::string, TechniqueDef*> m_Techniques; // owned, by technique name
};

} // namespace Core
