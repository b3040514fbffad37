// The 2D material's descriptor. Its one property names the prefab; the stored
// parameter values beside it have no property and reach the material through
// its dynamic-value hook.
#include "Component/cu_ValueSet.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

class FClass_Material2D : public CU::FCComponent
{
public:
    FClass_Material2D()
    {
        setName(EngineClass<Material2D>::NAME);
        bind("MaterialName", &FClass_Material2D::getMatName); // read only: chosen when created
    }

    Utils::String getMatName(CU::Component* component) const
    {
        const Material2D* const material = dynamic_cast<Material2D*>(component);
        return material && material->GetPrefab() ? material->GetPrefab()->GetName() : Utils::String();
    }

    // The prefab is chosen before the values apply: the parameters they set
    // are the prefab's. Without a known prefab there is nothing to set them on.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* const name =
            record->m_pValues ? record->m_pValues->find<Utils::String>("MaterialName") : nullptr;
        if (!name) {
            Utils::LogError("Material2D: record %u has no \"MaterialName\" string; no material made", record->m_nObjectId);
            return;
        }
        Material2D* const material = Material2D::Create(*name);
        if (!material) {
            Utils::LogError("Material2D: record %u names no 2D material \"%s\"; no material made", record->m_nObjectId,
                            name->c_str());
            return;
        }
        storeInstance(record, material);
    }

    // Appends one value per stored parameter, in name order; values already in
    // the set stay as they are.
    void adjustValues(CU::Component* component, CU::IValueSet* values) override
    {
        const Material2D* const material = dynamic_cast<Material2D*>(component);
        if (!material || !values)
            return;
        for (const auto& entry : material->GetParams()) {
            const Material2D::MatParam& param = entry.second;
            if (!param.m_pDef->m_bExposed || param.m_pValue->GetKind() > MPK_TEXTURE)
                continue;
            values->add(material->getDynamicValue(entry.first));
        }
    }
};

} // namespace

CU::FClass* EngineClass<Material2D>::newDescriptor() { return new FClass_Material2D(); }

} // namespace Core
