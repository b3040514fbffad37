#include "Engine/Render/core_Material.h"

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Render/core_EffectDesc.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "RenderDevice/rd_Texture.h"

namespace Core {

namespace {

const char* const MATERIAL_CLASS = "Core.Material";
const char* const DIFFUSE_COLOUR = "u_diffuseColor";
const char* const DIFFUSE_MAP = "u_diffuseMap";
const char* const REPEATED_MAPS[] = {"u_diffuseMap", "u_colorMap0", "u_colorMap1"};

} // namespace

Material* Material::Create()
{
    return new Material();
}

Material::Material() : m_Colour(1.0f, 1.0f, 1.0f, 1.0f)
{
    setClass(Utils::String(MATERIAL_CLASS));
}

Material::~Material()
{
    ClearParameters();
}

Material* Material::Load(const Utils::String& fileName, u32 effectFlags)
{
    CU::IObjectLoader* loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    loader->setLoadParam(effectFlags);
    CU::Component* created = loader->createInstance();
    loader->Release();
    Material* material = dynamic_cast<Material*>(created);
    if (!material) {
        Utils::SafeRelease(created);
        return nullptr;
    }
    material->m_Name = fileName;
    return material;
}

void Material::ClearParameters()
{
    for (auto& entry : m_Parameters)
        entry.second->Release();
    m_Parameters.clear();
    m_Bindings.clear();
}

MaterialParameter* Material::MakeParameter(u32 type, u32 flags) const
{
    switch (type) {
    case PARAM_FLOAT: return Parameter_UserDataFloat::Create(0.0f);
    case PARAM_VECTOR2: return Parameter_UserDataVector2::Create(Math::Vector2(0.0f, 0.0f));
    case PARAM_VECTOR3: return Parameter_UserDataVector3::Create(Math::Vector3(0.0f, 0.0f, 0.0f));
    case PARAM_VECTOR4: return Parameter_UserDataVector4::Create(Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    case PARAM_COLOUR: return Parameter_UserDataColor::Create(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    case PARAM_TEXTURE: return Parameter_UserDataTexture::Create(nullptr);
    case PARAM_UV_MATRIX:
        if (flags & EFFECT_UV_PANNER)
            return Parameter_UVPanner::Create();
        if (flags & EFFECT_UV_ROTATOR)
            return Parameter_UVRotator::Create();
        return nullptr;
    default: return nullptr;
    }
}

void Material::SetEffect(const Utils::String& effectName, u32 flags)
{
    RenderPipeline* pipeline = RenderPipeline::getInstance();
    m_nEffectFlags = flags;
    m_nEffectSlot = pipeline->GetEffectSlot(effectName, flags);
    ClearParameters();
    // Without a slot (not even the error effect compiled) the material stays
    // unbound: its accessors do nothing and the pipeline does not draw it.
    if (m_nEffectSlot < 0)
        return;
    const EffectInstance* instance = pipeline->getInstance(m_nEffectSlot);
    if (!instance)
        return;
    for (const auto& techniqueEntry : instance->m_Techniques) {
        BindingMap& bindings = m_Bindings[techniqueEntry.first];
        for (const EffectInstance::Parameter& uniform : techniqueEntry.second->m_MaterialParams) {
            // One parameter per uniform name, shared by every technique.
            MaterialParameter* parameter = nullptr;
            const auto found = m_Parameters.find(uniform.m_Name);
            if (found != m_Parameters.end()) {
                parameter = found->second;
            } else {
                parameter = MakeParameter(uniform.m_nType, flags);
                if (!parameter)
                    continue; // an unsupported type stays unbound
                m_Parameters[uniform.m_Name] = parameter;
            }
            bindings[uniform.m_pVariable] = parameter;
        }
    }
}

MaterialParameter* Material::GetParameter(const std::string& uniformName) const
{
    const auto it = m_Parameters.find(uniformName);
    return it != m_Parameters.end() ? it->second : nullptr;
}

void Material::ApplyParameters(const std::string& techniqueName) const
{
    const auto it = m_Bindings.find(techniqueName);
    if (it == m_Bindings.end())
        return;
    for (const auto& binding : it->second)
        binding.second->Apply(binding.first);
}

const Math::ColourValue& Material::getColor() const
{
    const MaterialParameter* parameter = GetParameter(DIFFUSE_COLOUR);
    if (parameter && parameter->GetKind() == MPK_COLOUR)
        return static_cast<const Parameter_UserDataColor*>(parameter)->m_Value;
    return m_Colour;
}

void Material::setColor(const Math::ColourValue& colour)
{
    m_Colour = colour;
    MaterialParameter* parameter = GetParameter(DIFFUSE_COLOUR);
    if (parameter && parameter->GetKind() == MPK_COLOUR)
        static_cast<Parameter_UserDataColor*>(parameter)->m_Value = colour;
}

void Material::SetDiffuseMap(Rd::Texture* texture)
{
    MaterialParameter* parameter = GetParameter(DIFFUSE_MAP);
    if (!parameter || parameter->GetKind() != MPK_TEXTURE) {
        Utils::SafeRelease(texture); // taken over, with nowhere to go
        return;
    }
    static_cast<Parameter_UserDataTexture*>(parameter)->SetTexture(texture);
    if (texture && IsTranslucent())
        UpdateBlendFactors();
}

Rd::Texture* Material::GetDiffuseMap() const
{
    const MaterialParameter* parameter = GetParameter(DIFFUSE_MAP);
    if (!parameter || parameter->GetKind() != MPK_TEXTURE)
        return nullptr;
    return static_cast<const Parameter_UserDataTexture*>(parameter)->GetTexture();
}

void Material::SetAddressMode(u32 flags)
{
    if (flags == m_nAddressFlags)
        return;
    m_nAddressFlags = flags;
    if (!(flags & ADDRESS_REPEAT))
        return;
    for (const char* name : REPEATED_MAPS) {
        const MaterialParameter* parameter = GetParameter(name);
        if (!parameter || parameter->GetKind() != MPK_TEXTURE)
            continue;
        if (Rd::Texture* texture = static_cast<const Parameter_UserDataTexture*>(parameter)->GetTexture())
            texture->SetWrapMode(Rd::WRAP_REPEAT);
    }
}

void Material::SetBlendMode(u32 mode)
{
    m_nBlendMode = mode;
    if (mode >= BLEND_ALPHA)
        UpdateBlendFactors();
}

void Material::UpdateBlendFactors()
{
    const Rd::Texture* texture = GetDiffuseMap();
    if (!texture)
        return;
    const u32 straightOrPremultiplied = texture->GetFlag() ? Rd::BLEND_ONE : Rd::BLEND_SRC_ALPHA;
    switch (m_nBlendMode) {
    case BLEND_ALPHA:
        m_nSrcBlend = straightOrPremultiplied;
        m_nDestBlend = Rd::BLEND_INV_SRC_ALPHA;
        break;
    case BLEND_ADD:
        m_nSrcBlend = straightOrPremultiplied;
        m_nDestBlend = Rd::BLEND_ONE;
        break;
    case BLEND_MODULATE:
        m_nSrcBlend = Rd::BLEND_SRC_COLOUR;
        m_nDestBlend = Rd::BLEND_INV_SRC_COLOUR;
        break;
    default: break;
    }
}

} // namespace Core
