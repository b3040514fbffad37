#pragma once
// How a 3D drawable is shaded: an effect variant of the shader library (effect
// name and flag word), the values of the effect's material uniforms shared by
// all its techniques, the blend mode and two-sidedness.
#include <map>
#include <string>

#include "Component/cu_Component.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"

namespace Rd {
class Texture;
class Variable;
} // namespace Rd

namespace Core {

class MaterialParameter;

class Material : public CU::Component, public RGBAProtocal
{
public:
    // How the material's pixels meet the frame.
    enum BlendMode : u32
    {
        BLEND_OPAQUE = 0,
        BLEND_ALPHA_TEST = 1,
        BLEND_ALPHA = 2,     // translucent: source over
        BLEND_ADD = 3,       // translucent: added
        BLEND_MODULATE = 4,  // translucent: colour-keyed
    };

    enum : u32 { ADDRESS_REPEAT = 0x1 };

    typedef std::map<std::string, MaterialParameter*> ParameterMap; // one reference each
    typedef std::map<Rd::Variable*, MaterialParameter*> BindingMap; // parameters not owned
    typedef std::map<std::string, BindingMap> TechniqueBindings;

    // Unbound, with one reference for the caller.
    static Material* Create();
    // Through the loader of the file's extension, which gets the flag word;
    // null when no loader could be had.
    static Material* Load(const Utils::String& fileName, u32 effectFlags);

    // Binds the variant of the effect and flag word; every parameter value is
    // discarded and the effect's material uniforms get fresh defaults.
    void SetEffect(const Utils::String& effectName, u32 flags);
    // Null when the effect has no such material uniform.
    MaterialParameter* GetParameter(const std::string& uniformName) const;
    // Hands every parameter bound to the technique to its variable.
    void ApplyParameters(const std::string& techniqueName) const;

    // "u_diffuseColor"; without that uniform the material's own colour field.
    const Math::ColourValue& getColor() const override;
    void setColor(const Math::ColourValue& colour) override;
    // Takes over the caller's reference; without a "u_diffuseMap" uniform the
    // texture is released and nothing changes.
    void SetDiffuseMap(Rd::Texture* texture);
    Rd::Texture* GetDiffuseMap() const;

    // Bit 0 switches the diffuse and colour maps to repeat (clearing it changes no texture).
    void SetAddressMode(u32 flags);
    void SetBlendMode(u32 mode);
    // The factor pair of the blend mode, chosen by the diffuse texture's
    // premultiplied flag; nothing without a texture or for opaque modes.
    void UpdateBlendFactors();
    bool IsTranslucent() const { return m_nBlendMode >= BLEND_ALPHA && m_nBlendMode <= BLEND_MODULATE; }

    const Utils::String& GetName() const { return m_Name; }
    void SetName(const Utils::String& name) { m_Name = name; }
    u32 GetBlendMode() const { return m_nBlendMode; }
    bool IsTwoSided() const { return m_bTwoSided; }
    void SetTwoSided(bool twoSided) { m_bTwoSided = twoSided; }
    u32 GetEffectFlags() const { return m_nEffectFlags; }
    // -1 while unbound, or when not even the error effect could be compiled.
    int GetEffectSlot() const { return m_nEffectSlot; }
    const ParameterMap& GetParameters() const { return m_Parameters; }
    const TechniqueBindings& GetBindings() const { return m_Bindings; }
    u32 GetSrcBlend() const { return m_nSrcBlend; }
    u32 GetDestBlend() const { return m_nDestBlend; }
    u32 GetAddressMode() const { return m_nAddressFlags; }

protected:
    Material();
    ~Material() override;

private:
    void ClearParameters();
    MaterialParameter* MakeParameter(u32 type, u32 flags) const;

    Math::ColourValue m_Colour;        // the colour without a "u_diffuseColor" uniform
    Utils::String m_Name;
    u32 m_nBlendMode = BLEND_OPAQUE;
    bool m_bTwoSided = false;
    u32 m_nEffectFlags = 0xFFFFFFFFu;  // as last given, not normalised
    int m_nEffectSlot = -1;
    ParameterMap m_Parameters;
    TechniqueBindings m_Bindings;
    u32 m_nSrcBlend = 1;  // one
    u32 m_nDestBlend = 0; // zero
    u32 m_nAddressFlags = 0;
};

} // namespace Core
