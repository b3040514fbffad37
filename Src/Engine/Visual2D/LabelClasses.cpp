// The descriptors of the text visuals.
#include "Classes/VisibleInstance.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Visual2D/core_CharMap.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Render2D/Simple2DClass.h"

namespace Core {

namespace {

class FClass_TextLabel : public VisibleInstanceClass<FClass_Simple2D>
{
public:
    FClass_TextLabel()
    {
        setName(EngineClass<TextLabel>::NAME);
        bind("FontName",      &TextLabel::getFontName, &TextLabel::setFontName).choices(&FClass_TextLabel::getFontList);
        bind("FontSize",      &TextLabel::getFontSize, &TextLabel::setFontSize);
        bind("Label",         &TextLabel::getString, &TextLabel::setString);
        bind("LangTag",       &TextLabel::getLangTag, &TextLabel::setLangTag);
        bind("AnchorPoint",   &Simple2D::getAnchorPoint, [](TextLabel* l, const Math::Vector2& a) { l->setAnchorPoint(a); });
        bind("Color",         [](TextLabel* l) { return l->getColor(); },
                              [](TextLabel* l, const Math::ColourValue& c) { l->setColor(c); l->setRestColor(l->getColor()); });
        bind("CaseSensitive", &TextLabel::getCaseType, &TextLabel::setCaseType).choices(&FClass_TextLabel::getCaseTypeList);
    }

    void getFontList(CU::Component*, std::vector<Utils::String>& names) const
    {
        FontCache::getInstance()->GetFontNames(names);
    }

    void getCaseTypeList(CU::Component*, std::vector<Utils::String>& names) const { names = {"None", "Upper", "Lower"}; }

    // A label in the stored font, size, text and language; the stored values follow.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        TextLabel::TextFormat format;
        if (const CU::IValueSet* values = record->m_pValues) {
            format.m_FontName = values->get<Utils::String>("FontName", format.m_FontName);
            format.m_nFontSize = values->get<u32>("FontSize", format.m_nFontSize);
            format.m_Label = values->get<Utils::String>("Label", format.m_Label);
            format.m_LangTag = values->get<Utils::String>("LangTag", format.m_LangTag);
        }
        if (TextLabel* const label = TextLabel::create(format, nullptr, TextLabel::CASE_NONE))
            storeVisible(record, label);
    }
};

class FClass_CharMap : public FClass_Simple2D
{
public:
    FClass_CharMap() { setName(EngineClass<CharMap>::NAME); }
};

} // namespace

CU::FClass* EngineClass<TextLabel>::newDescriptor() { return new FClass_TextLabel(); }
CU::FClass* EngineClass<CharMap>::newDescriptor() { return new FClass_CharMap(); }

} // namespace Core
