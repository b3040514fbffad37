#pragma once
// The material of one 2D entity: a component naming a prefab and holding its
// own copy of every parameter value, applied right before the entity draws.
#include <map>

#include "Component/cu_Component.h"
#include "Engine/Render2D/core_Mat2DPrefab.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class MaterialParameter;

class Material2D : public CU::Component
{
public:
    struct MatParam
    {
        const Mat2DPrefab::ParamDef* m_pDef; // the prefab's, not owned
        MaterialParameter* m_pValue;      // one reference: this material's own value
    };

    static const char* const CLASS_NAME; // "Core.Material2D"

    // A material of the prefab of that name with clones of its defaults; null
    // when the 2D pipeline knows no such prefab.
    static Material2D* Create(const Utils::String& prefabName);

    // Hands every value to its variable, in name order.
    void Apply();

    // A value whose name is a parameter and whose type fits the parameter's
    // kind is copied in (a texture by file name); anything else sets nothing.
    bool setDynamicValue(const CU::IValue* value) override;
    // A new value of the parameter, or null.
    CU::IValue* getDynamicValue(const Utils::String& name) const override;
    // With *value null: a new value of the named parameter is stored there;
    // otherwise *value is overwritten from the parameter of its own name.
    // False when there is no such parameter.
    bool getDynamicValue(CU::IValue** value, const Utils::String& name) const;

    Mat2DPrefab* GetPrefab() const { return m_pPrefab; }
    const std::map<Utils::String, MatParam>& GetParams() const { return m_Params; }
    // Null when there is no such parameter.
    MaterialParameter* GetParam(const Utils::String& name) const;

protected:
    ~Material2D() override;

private:
    explicit Material2D(Mat2DPrefab* prefab);
    Material2D(const Material2D&) = delete;
    Material2D& operator=(const Material2D&) = delete;

    Mat2DPrefab* m_pPrefab;                        // not owned: the pipeline's registry keeps it
    std::map<Utils::String, MatParam> m_Params;    // by parameter name
};

} // namespace Core
