// The page view's descriptor: the control properties, the view's size and
// backdrop, then one property per swipe parameter. Writing a parameter lays
// the pages out again through SetParams.
#include <cmath>

#include "Engine/UI/core_FuiPageView.h"
#include "Engine/UI/core_PageViewClasses.h"
#include "Engine/UI/core_UIClasses.h"
#include "Tier0/Utils/util_Debug.h"
#include "ControlValues.h"

namespace Core {

namespace {

using namespace ControlValues;

const Utils::Dim<float> PAGE_VIEW_DEFAULT_SIZE(200.0f, 100.0f);
// The largest float below 2^32: larger widths read back as this.
const float MAX_ITEM_SIZE = 4294967040.0f;

using Params = FuiPageView::SParams;

void SetPageBackground(FuiView* view, const Math::ColourValue& colour)
{
    view->SetColor(colour);
}

template <class T, T Params::*Field> T GetParam(FuiPageView* view)
{
    return view->GetParams().*Field;
}

template <class T, T Params::*Field> void SetParam(FuiPageView* view, const T& value)
{
    Params params = view->GetParams();
    params.*Field = value;
    view->SetParams(params);
}

template <float Params::*Field> void SetLength(FuiPageView* view, const float& fLength)
{
    if (IsStoredFinite(*view, "length", {fLength}))
        SetParam<float, Field>(view, fLength);
}

void SetOffset(FuiPageView* view, const Utils::Point<float>& offset)
{
    if (IsStoredFinite(*view, "Offset", {offset.x, offset.y}))
        SetParam<Utils::Point<float>, &Params::offset>(view, offset);
}

// Truncated toward zero; what no unsigned holds reads as the nearest end.
u32 GetItemSize(FuiPageView* view)
{
    const float fSize = view->GetParams().itemSize;
    if (!(fSize > 0.0f))
        return 0;
    return fSize >= MAX_ITEM_SIZE ? u32(MAX_ITEM_SIZE) : u32(fSize);
}

void SetItemSize(FuiPageView* view, const u32& nSize)
{
    SetParam<float, &Params::itemSize>(view, float(nSize));
}

class FClass_FuiPageView : public CU::FCComponent
{
public:
    FClass_FuiPageView()
    {
        setName(EngineClass<FuiPageView>::NAME);
        bind("Name",               &Node::getName, &Node::setName);
        bind("InitVisible",        &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",                &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",                &GetRot, &SetRot).display("Orientation").describe("Orientation");
        bind("Size",               &FuiView::GetSize, &SetViewSize);
        bind("BackgroundColor",    &FuiView::GetColor, &SetPageBackground);
        bind("Offset",             &GetParam<Utils::Point<float>, &Params::offset>, &SetOffset);
        bind("LengthToSlide",      &GetParam<float, &Params::lengthToSlide>, &SetLength<&Params::lengthToSlide>);
        bind("LengthToChangePage", &GetParam<float, &Params::lengthToChangePage>,
                                   &SetLength<&Params::lengthToChangePage>);
        bind("ItemSize",           &GetItemSize, &SetItemSize);
        bind("ShowIndicator",      &GetParam<bool, &Params::bShowIndicator>, &SetParam<bool, &Params::bShowIndicator>);
        bind("Bounced",            &GetParam<bool, &Params::bBounced>, &SetParam<bool, &Params::bBounced>);
        bind("Template",           &FuiPageView::GetTemplate, &FuiPageView::SetTemplate).usage("obj");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiPageView* const view = FuiPageView::Create(Math::Vector2(0.0f, 0.0f), PAGE_VIEW_DEFAULT_SIZE, Utils::String(),
                                                      FuiPageView::SParams(), {});
        storeInstance(record, view);
        if (record->m_pObject == view)
            view->applyInitVisible();
    }
};

} // namespace

CU::FClass* EngineClass<FuiPageView>::newDescriptor() { return new FClass_FuiPageView(); }

} // namespace Core
