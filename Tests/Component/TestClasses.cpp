#include "TestClasses.h"

namespace TestClasses {

int Tracked::s_nAlive = 0;

namespace {

class FClass_Entity : public CU::FCObject
{
public:
    FClass_Entity() { setName("Test.Entity"); }
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, new Entity()); }
};

class FClass_Sprite : public FClass_Entity
{
public:
    FClass_Sprite() { setName("Test.Sprite"); }
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, new Sprite()); }
};

class FClass_Hooked : public CU::FCObject
{
public:
    FClass_Hooked() { setName("Test.Hooked"); }
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, new Hooked()); }
};

} // namespace

bool Widget::setDynamicValue(const CU::IValue* value)
{
    m_Dynamic.push_back(value->getName());
    return m_bTakeDynamic;
}

FClass_Widget::FClass_Widget()
{
    using Math::ColourValue;
    setName("Test.Widget");
    bind("Label",     &FClass_Widget::getLabel, &FClass_Widget::setLabel).choices(&FClass_Widget::getLabelChoices).usage(&FClass_Widget::getLabelUsage);
    bind("Visible",   &Widget::m_bVisible).display("Shown").describe("Whether the widget is drawn").byDefault(true);
    bind("Alpha",     &Widget::m_fAlpha);
    bind("Weight",    &Widget::m_dWeight);
    bind("U8",        &Widget::m_nU8);
    bind("I8",        &Widget::m_nI8);
    bind("U16",       &Widget::m_nU16);
    bind("I16",       &Widget::m_nI16);
    bind("Layer",     &Widget::getLayer, &Widget::setLayer).choices({"Back", "Middle", "Front"}).affectsOthers();
    bind("Offset",    &Widget::m_nOffset);
    bind("U64",       &Widget::m_nU64);
    bind("I64",       &Widget::m_nI64);
    bind("Anchor",    &Widget::m_Anchor);
    bind("Position",  &Widget::m_Position);
    bind("Plane",     &Widget::m_Plane);
    bind("Orientation", &Widget::m_Orientation);
    bind("Color",     [](Widget* w) { return w->m_Colour; }, [](Widget* w, const ColourValue& c) { w->m_Colour = c; });
    bind("Basis",     &Widget::m_Basis);
    bind("Transform", &Widget::m_Transform);
    bind("Area",      &Widget::m_Area);
    bind("UV",        &Widget::m_UV);
    bind("Bounds",    &Widget::m_Bounds);
    bind("Frame",     &Widget::m_Frame);
    bind("Size",      &Widget::m_Size);
    bind("Scale2",    &Widget::m_Scale2);
    bind("Cell",      &Widget::m_Cell);
    bind("Centre",    &Widget::m_Centre);
    bind("Roll",      CU::Degrees(&Widget::getRoll, &Widget::setRoll));
    bind("RollField", CU::Degrees(&Widget::m_fRoll));
    bind("ReadOnly",  [](Widget* w) { return w->m_ReadOnly; }).visibleIf(&CU::FCComponent::visibleFALSE);
    bind("Hidden",    &Widget::m_nOffset, nullptr).hidden();
}

void FClass_Widget::createInstance(CU::Component::CreateData* record)
{
    storeInstance(record, new Widget());
}

Utils::String FClass_Widget::getLabel(CU::Component* component) const
{
    return static_cast<Widget*>(component)->m_Label;
}

void FClass_Widget::setLabel(CU::Component* component, const Utils::String& label)
{
    static_cast<Widget*>(component)->m_Label = label;
}

void FClass_Widget::getLabelChoices(CU::Component*, std::vector<Utils::String>& out) const
{
    out.push_back("");
    out.push_back("title");
}

Utils::String FClass_Widget::getLabelUsage(CU::Component* component) const
{
    return static_cast<Widget*>(component)->m_bVisible ? "txt" : "";
}

Registration::Registration()
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    service->Register<FClass_Entity>("CU.Object");
    service->Register<FClass_Sprite>("Test.Entity");
    service->Register<FClass_Hooked>("CU.Object");
    service->Register<FClass_Widget>("CU.Object");
}

Registration::~Registration()
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    for (const char* name : {"Test.Widget", "Test.Hooked", "Test.Sprite", "Test.Entity"})
        service->UnregisterClass(name);
}

} // namespace TestClasses
