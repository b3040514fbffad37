#include "Engine/Render2D/core_Material2D.h"

#include "Component/cu_Value.h"
#include "Component/cu_ValueType.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "RenderDevice/rd_Texture.h"

namespace Core {

namespace {

// The stored-value type each parameter kind reads; kinds without one are not set.
bool TypeFitsKind(u32 valueType, u32 kind)
{
    switch (kind) {
    case MPK_FLOAT: return valueType == CU::VT_FLOAT;
    case MPK_VECTOR2: return valueType == CU::VT_VECTOR2;
    case MPK_VECTOR3: return valueType == CU::VT_VECTOR3;
    case MPK_VECTOR4: return valueType == CU::VT_VECTOR4;
    case MPK_COLOUR: return valueType == CU::VT_COLOUR;
    case MPK_TEXTURE: return valueType == CU::VT_STRING;
    default: return false;
    }
}

template <class T, u32 KIND> bool CopyIn(MaterialParameter* parameter, const CU::IValue* value)
{
    auto* typed = dynamic_cast<Parameter_UserData<T, KIND>*>(parameter);
    const T* payload = value->as<T>();
    if (!typed || !payload)
        return false;
    typed->m_Value = *payload;
    return true;
}

template <class T, u32 KIND> bool CopyOut(const MaterialParameter* parameter, CU::IValue** value,
                                          const Utils::String& name)
{
    auto* typed = dynamic_cast<const Parameter_UserData<T, KIND>*>(parameter);
    if (!typed)
        return false;
    if (!*value) {
        *value = CU::MakeValue(name, typed->m_Value);
        return true;
    }
    T* payload = (*value)->as<T>();
    if (!payload)
        return false;
    *payload = typed->m_Value;
    return true;
}

Utils::String TextureName(const MaterialParameter* parameter)
{
    auto* typed = dynamic_cast<const Parameter_UserDataTexture*>(parameter);
    Rd::Texture* texture = typed ? typed->GetTexture() : nullptr;
    return texture ? texture->GetName() : Utils::String();
}

} // namespace

const char* const Material2D::CLASS_NAME = "Core.Material2D";

Material2D* Material2D::Create(const Utils::String& prefabName)
{
    Mat2DPrefab* prefab = RenderPipeline2D::getInstance()->GetPrefab(prefabName);
    if (!prefab)
        return nullptr;
    Material2D* material = new Material2D(prefab);
    for (const Mat2DPrefab::ParamDef* def : prefab->GetParams()) {
        if (material->m_Params.count(def->m_Name))
            continue;
        MaterialParameter* value = def->m_pDefault ? def->m_pDefault->Clone() : nullptr;
        if (!value)
            continue;
        material->m_Params[def->m_Name] = MatParam{def, value};
    }
    return material;
}

Material2D::Material2D(Mat2DPrefab* prefab) : m_pPrefab(prefab)
{
    setClass(GetEngineClass<Material2D>());
}

Material2D::~Material2D()
{
    for (auto& entry : m_Params)
        Utils::SafeRelease(entry.second.m_pValue);
    m_Params.clear();
}

void Material2D::Apply()
{
    for (auto& entry : m_Params)
        if (entry.second.m_pDef->m_pVariable)
            entry.second.m_pValue->Apply(entry.second.m_pDef->m_pVariable);
}

MaterialParameter* Material2D::GetParam(const Utils::String& name) const
{
    const auto found = m_Params.find(name);
    return found == m_Params.end() ? nullptr : found->second.m_pValue;
}

bool Material2D::setDynamicValue(const CU::IValue* value)
{
    if (!value)
        return false;
    MaterialParameter* parameter = GetParam(value->getName());
    if (!parameter)
        return false;
    const u32 kind = parameter->GetKind();
    // The value's own type must fit: reading a float's bytes as a Vector4 overruns it.
    if (!TypeFitsKind(value->getType(), kind))
        return false;
    switch (kind) {
    case MPK_FLOAT: return CopyIn<float, MPK_FLOAT>(parameter, value);
    case MPK_VECTOR2: return CopyIn<Math::Vector2, MPK_VECTOR2>(parameter, value);
    case MPK_VECTOR3: return CopyIn<Math::Vector3, MPK_VECTOR3>(parameter, value);
    case MPK_VECTOR4: return CopyIn<Math::Vector4, MPK_VECTOR4>(parameter, value);
    case MPK_COLOUR: return CopyIn<Math::ColourValue, MPK_COLOUR>(parameter, value);
    case MPK_TEXTURE: {
        auto* typed = dynamic_cast<Parameter_UserDataTexture*>(parameter);
        const Utils::String* fileName = value->as<Utils::String>();
        if (!typed || !fileName)
            return false;
        typed->SetTexture(LoadTexture(*fileName, true));
        return true;
    }
    default:
        return false;
    }
}

bool Material2D::getDynamicValue(CU::IValue** value, const Utils::String& name) const
{
    if (!value)
        return false;
    const Utils::String& wanted = *value ? (*value)->getName() : name;
    const MaterialParameter* parameter = GetParam(wanted);
    if (!parameter)
        return false;
    switch (parameter->GetKind()) {
    case MPK_FLOAT: return CopyOut<float, MPK_FLOAT>(parameter, value, wanted);
    case MPK_VECTOR2: return CopyOut<Math::Vector2, MPK_VECTOR2>(parameter, value, wanted);
    case MPK_VECTOR3: return CopyOut<Math::Vector3, MPK_VECTOR3>(parameter, value, wanted);
    case MPK_VECTOR4: return CopyOut<Math::Vector4, MPK_VECTOR4>(parameter, value, wanted);
    case MPK_COLOUR: return CopyOut<Math::ColourValue, MPK_COLOUR>(parameter, value, wanted);
    case MPK_TEXTURE: {
        if (!*value) {
            *value = CU::MakeValue(wanted, TextureName(parameter));
            return true;
        }
        Utils::String* text = (*value)->as<Utils::String>();
        if (!text)
            return false;
        *text = TextureName(parameter);
        return true;
    }
    default:
        return true;
    }
}

CU::IValue* Material2D::getDynamicValue(const Utils::String& name) const
{
    CU::IValue* value = nullptr;
    getDynamicValue(&value, name);
    return value;
}

} // namespace Core
