// The class descriptors of the scroll view and the lists built on it. Each
// starts with the control properties, so window files place and name them.
#include <cmath>

#include "Engine/UI/core_FuiItemListView.h"
#include "Engine/UI/core_FuiPickView.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_ListViewClasses.h"
#include "Engine/UI/core_UIClasses.h"
#include "Tier0/Utils/util_Debug.h"
#include "ControlValues.h"

namespace Core {

namespace {

const Utils::Dim<float> DEFAULT_SIZE(200.0f, 100.0f);

bool IsFinite(const Node& node, const char* szName, float a, float b)
{
    return ControlValues::IsStoredFinite(node, szName, {a, b});
}

void SetBackground(FuiView* view, const Math::ColourValue& colour)
{
    view->SetColor(colour);
}

// The control properties every list view starts with.
class FClass_ListControl : public CU::FCComponent
{
public:
    FClass_ListControl()
    {
        bind("Name",        &Node::getName, &Node::setName);
        bind("InitVisible", &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",         &ControlValues::GetPos, &ControlValues::SetPosKeepingDepth).display("Position").describe("Position");
    }
};

class FClass_FuiScrollView : public FClass_ListControl
{
public:
    FClass_FuiScrollView()
    {
        setName(EngineClass<FuiScrollView>::NAME);
        bind("Size",            &FuiView::GetSize, &ControlValues::SetViewSize);
        bind("BackgroundColor", &FuiView::GetColor, &SetBackground);
        bind("IsBounced",       &FuiScrollView::IsBounced, &FuiScrollView::SetBounced);
        bind("Content",         &FuiScrollView::GetContentFile, &FuiScrollView::SetContentFile).usage("wnd");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiScrollView* const view = FuiScrollView::Create(Math::Vector2(0.0f, 0.0f), DEFAULT_SIZE, Utils::String());
        storeInstance(record, view);
        if (record->m_pObject == view)
            view->applyInitVisible();
    }
};

// A style property: the current style with the one field replaced.
template <class View, class T, T View::SStyle::*Field> T GetStyleField(View* view)
{
    return view->GetStyle().*Field;
}

template <class View, class T, T View::SStyle::*Field> void SetStyleField(View* view, const T& value)
{
    typename View::SStyle style = view->GetStyle();
    style.*Field = value;
    view->SetStyle(style);
}

void SetBouncePower(FuiTableView* table, const float& fPower)
{
    if (!IsFinite(*table, "BouncePower", fPower, 0.0f))
        return;
    SetStyleField<FuiTableView, float, &FuiTableView::SStyle::bouncePower>(table, fPower);
}

class FClass_FuiTableView : public FClass_ListControl
{
public:
    using Table = FuiTableView;
    using Style = FuiTableView::SStyle;

    FClass_FuiTableView()
    {
        setName(EngineClass<FuiTableView>::NAME);
        bind("Size",            &FuiView::GetSize, &ControlValues::SetViewSize);
        bind("GridColor",       &GetStyleField<Table, Math::ColourValue, &Style::gridColour>,
                                &SetStyleField<Table, Math::ColourValue, &Style::gridColour>);
        bind("SelectedColor",   &GetStyleField<Table, Math::ColourValue, &Style::selectedColour>,
                                &SetStyleField<Table, Math::ColourValue, &Style::selectedColour>);
        bind("BackgroundColor", &FuiView::GetColor, &SetBackground);
        bind("ShowSelected",    &GetStyleField<Table, bool, &Style::bShowSelected>,
                                &SetStyleField<Table, bool, &Style::bShowSelected>);
        bind("HitEffect",       &GetStyleField<Table, u32, &Style::hitEffect>,
                                &SetStyleField<Table, u32, &Style::hitEffect>).choices({"None", "SelectColor", "Bounce"});
        bind("BouncePower",     &GetStyleField<Table, float, &Style::bouncePower>, &SetBouncePower);
        bind("Template",        &FuiTableView::GetTemplate, &FuiTableView::SetTemplate).usage("obj");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiTableView* const table = FuiTableView::Create(Math::Vector2(0.0f, 0.0f), DEFAULT_SIZE, Utils::String(),
                                                         FuiTableView::SStyle(), {});
        storeInstance(record, table);
        if (record->m_pObject == table)
            table->applyInitVisible();
    }
};

// Files give sizes: a negative one is refused.
template <Utils::Dim<int> FuiItemListView::SStyle::*Field>
void SetItemDim(FuiItemListView* view, const Utils::Dim<int>& size)
{
    if (size.width < 0 || size.height < 0) {
        Utils::LogError("Control [%s]: stored size (%d, %d) is negative; the view keeps its own.",
                        view->getName().c_str(), size.width, size.height);
        return;
    }
    SetStyleField<FuiItemListView, Utils::Dim<int>, Field>(view, size);
}

void SetItemBouncePower(FuiItemListView* view, const float& fPower)
{
    if (IsFinite(*view, "BouncePower", fPower, 0.0f))
        SetStyleField<FuiItemListView, float, &FuiItemListView::SStyle::bouncePower>(view, fPower);
}

class FClass_FuiItemListView : public FClass_ListControl
{
public:
    using List = FuiItemListView;
    using Style = FuiItemListView::SStyle;

    FClass_FuiItemListView()
    {
        setName(EngineClass<FuiItemListView>::NAME);
        bind("Size",            &FuiView::GetSize, &ControlValues::SetViewSize);
        bind("BackgroundColor", &FuiView::GetColor, &SetBackground);
        bind("ItemSize",        &GetStyleField<List, Utils::Dim<int>, &Style::itemSize>, &SetItemDim<&Style::itemSize>);
        bind("AlignVerticle",   &GetStyleField<List, bool, &Style::bAlignVertical>,
                                &SetStyleField<List, bool, &Style::bAlignVertical>);
        bind("ItemPerGroup",    &GetStyleField<List, u32, &Style::itemsPerGroup>,
                                &SetStyleField<List, u32, &Style::itemsPerGroup>);
        bind("ItemInterval",    &GetStyleField<List, Utils::Dim<int>, &Style::itemInterval>,
                                &SetItemDim<&Style::itemInterval>);
        bind("SelectColor",     &GetStyleField<List, Math::ColourValue, &Style::selectColour>,
                                &SetStyleField<List, Math::ColourValue, &Style::selectColour>);
        bind("ShowSelected",    &GetStyleField<List, bool, &Style::bShowSelected>,
                                &SetStyleField<List, bool, &Style::bShowSelected>);
        bind("HitEffect",       &GetStyleField<List, u32, &Style::hitEffect>,
                                &SetStyleField<List, u32, &Style::hitEffect>)
            .choices({"None", "SelectColor", "Bounce"}).affectsOthers();
        bind("BouncePower",     &GetStyleField<List, float, &Style::bouncePower>, &SetItemBouncePower);
        bind("Template",        &FuiItemListView::GetTemplate, &FuiItemListView::SetTemplate).usage("obj");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiItemListView* const view = FuiItemListView::Create(Math::Vector2(0.0f, 0.0f), DEFAULT_SIZE, Utils::String(),
                                                              FuiItemListView::SStyle(), {});
        storeInstance(record, view);
        if (record->m_pObject == view)
            view->applyInitVisible();
    }
};

void SetPickOffset(FuiPickView* view, const Utils::Point<float>& offset)
{
    if (IsFinite(*view, "Offset", offset.x, offset.y))
        SetStyleField<FuiPickView, Utils::Point<float>, &FuiPickView::SStyle::offset>(view, offset);
}

void SetPickBouncePower(FuiPickView* view, const float& fPower)
{
    if (IsFinite(*view, "BouncePower", fPower, 0.0f))
        SetStyleField<FuiPickView, float, &FuiPickView::SStyle::bouncePower>(view, fPower);
}

class FClass_FuiPickView : public FClass_ListControl
{
public:
    using Pick = FuiPickView;
    using Style = FuiPickView::SStyle;

    FClass_FuiPickView()
    {
        setName(EngineClass<FuiPickView>::NAME);
        bind("Behavior",        &GetStyleField<Pick, u32, &Style::behaviour>,
                                &SetStyleField<Pick, u32, &Style::behaviour>).choices({"Slide", "Hit"});
        bind("Size",            &FuiView::GetSize, &ControlValues::SetViewSize);
        bind("BackgroundColor", &FuiView::GetColor, &SetBackground);
        bind("Offset",          &GetStyleField<Pick, Utils::Point<float>, &Style::offset>, &SetPickOffset);
        bind("ItemSize",        &GetStyleField<Pick, u32, &Style::itemSize>, &SetStyleField<Pick, u32, &Style::itemSize>);
        bind("ItemInterval",    &GetStyleField<Pick, u32, &Style::itemInterval>,
                                &SetStyleField<Pick, u32, &Style::itemInterval>);
        bind("BlankSize",       &GetStyleField<Pick, u32, &Style::blankSize>, &SetStyleField<Pick, u32, &Style::blankSize>);
        bind("SelectColor",     &GetStyleField<Pick, Math::ColourValue, &Style::selectColour>,
                                &SetStyleField<Pick, Math::ColourValue, &Style::selectColour>);
        bind("ShowSelected",    &GetStyleField<Pick, bool, &Style::bShowSelected>,
                                &SetStyleField<Pick, bool, &Style::bShowSelected>);
        bind("HitEffect",       &GetStyleField<Pick, u32, &Style::hitEffect>, &SetStyleField<Pick, u32, &Style::hitEffect>)
            .choices({"None", "SelectColor", "Bounce"}).affectsOthers();
        bind("BouncePower",     &GetStyleField<Pick, float, &Style::bouncePower>, &SetPickBouncePower);
        bind("Template",        &FuiPickView::GetTemplate, &FuiPickView::SetTemplate).usage("obj");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiPickView* const view = FuiPickView::Create(Math::Vector2(0.0f, 0.0f), DEFAULT_SIZE, Utils::String(),
                                                      FuiPickView::SStyle(), {});
        storeInstance(record, view);
        if (record->m_pObject == view)
            view->applyInitVisible();
    }
};

} // namespace

CU::FClass* EngineClass<FuiPickView>::newDescriptor() { return new FClass_FuiPickView(); }
CU::FClass* EngineClass<FuiItemListView>::newDescriptor() { return new FClass_FuiItemListView(); }
CU::FClass* EngineClass<FuiTableView>::newDescriptor() { return new FClass_FuiTableView(); }
CU::FClass* EngineClass<FuiScrollView>::newDescriptor() { return new FClass_FuiScrollView(); }

} // namespace Core
