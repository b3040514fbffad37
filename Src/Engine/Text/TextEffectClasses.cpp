// The class descriptors of the text effects.
#include "Component/cu_ComponentService.h"
#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "TextEffectClassTable.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[TEXT_EFFECT_CLASS_COUNT] = {
    "Core.TextEffect", "Core.ShadowedTE", "Core.OutlinedTE", "Core.OutlinedWithShadowTE"};

template <class Base, class T> class Creatable : public Base
{
public:
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            this->storeInstance(record, T::Create());
    }
};

class FClass_TextEffect : public CU::FCComponent
{
public:
    FClass_TextEffect() { setName(CLASS_NAMES[TEXT_EFFECT_CLASS_BASE]); }
};

class FClass_ShadowedTE : public Creatable<FClass_TextEffect, ShadowedTE>
{
public:
    FClass_ShadowedTE()
    {
        setName(CLASS_NAMES[TEXT_EFFECT_CLASS_SHADOWED]);
        bind("Color",  &ShadowedTE::getColor, &ShadowedTE::setColor).display("ShadowColor");
        bind("Offset", &ShadowedTE::getOffset, &ShadowedTE::setOffset).display("ShadowOffset");
    }
};

class FClass_OutlinedTE : public Creatable<FClass_TextEffect, OutlinedTE>
{
public:
    FClass_OutlinedTE()
    {
        setName(CLASS_NAMES[TEXT_EFFECT_CLASS_OUTLINED]);
        bind("Color",     &OutlinedTE::getColor, &OutlinedTE::setColor);
        bind("Thickness", &OutlinedTE::getThickness, &OutlinedTE::setThickness);
    }
};

class FClass_OutlinedWithShadowTE : public Creatable<FClass_TextEffect, OutlinedWithShadowTE>
{
public:
    FClass_OutlinedWithShadowTE()
    {
        setName(CLASS_NAMES[TEXT_EFFECT_CLASS_OUTLINED_WITH_SHADOW]);
        bind("Color",     &OutlinedWithShadowTE::getColor, &OutlinedWithShadowTE::setColor);
        bind("Thickness", &OutlinedWithShadowTE::getThickness, &OutlinedWithShadowTE::setThickness);
        bind("Offset",    &OutlinedWithShadowTE::getOffset, &OutlinedWithShadowTE::setOffset).display("ShadowOffset");
    }
};

struct TextEffectClassTable
{
    CU::FClass* m_apClasses[TEXT_EFFECT_CLASS_COUNT];

    TextEffectClassTable()
    {
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[TEXT_EFFECT_CLASS_BASE] = service->Register<FClass_TextEffect>("CU.Component");
        m_apClasses[TEXT_EFFECT_CLASS_SHADOWED] = service->Register<FClass_ShadowedTE>("Core.TextEffect");
        m_apClasses[TEXT_EFFECT_CLASS_OUTLINED] = service->Register<FClass_OutlinedTE>("Core.TextEffect");
        m_apClasses[TEXT_EFFECT_CLASS_OUTLINED_WITH_SHADOW] =
            service->Register<FClass_OutlinedWithShadowTE>("Core.TextEffect");
    }
};

const TextEffectClassTable& Table()
{
    static const TextEffectClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterTextEffectClasses()
{
    Table();
}

CU::FClass* GetTextEffectClass(TextEffectClassId id)
{
    return id < TEXT_EFFECT_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

const char* GetTextEffectClassName(TextEffectClassId id)
{
    return id < TEXT_EFFECT_CLASS_COUNT ? CLASS_NAMES[id] : "";
}

} // namespace Core
