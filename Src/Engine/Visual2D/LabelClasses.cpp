// The descriptors of the text visuals and their registration list.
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
        bind("CaseSensitive", &TextLabel::getCaseType, &TextLabel::setCaseType).choices({"None", "Upper", "Lower"});
    }

    void getFontList(CU::Component*, std::vector<Utils::String>& names) const
    {
        FontCache::getInstance()->GetFontNames(names);
    }

    // An empty label in the default font; the stored values follow.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        if (TextLabel* const label = TextLabel::create(TextLabel::TextFormat(), nullptr, TextLabel::CASE_NONE))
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

void RegisterLabelClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<TextLabel>();
    RegisterEngineClass<CharMap>();
}

} // namespace Core
