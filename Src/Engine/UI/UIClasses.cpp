// The class descriptors of controls, views and touch responders. Every control
// descriptor starts with the four control properties; angles are degrees in
// files and radians in the node.
#include <cmath>
#include <initializer_list>

#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_UIClasses.h"
#include "Tier0/Utils/util_Debug.h"
#include "ControlValues.h"

namespace Core {

namespace {

using namespace ControlValues;

class FClass_FuiControl : public CU::FCComponent
{
public:
    FClass_FuiControl()
    {
        setName(EngineClass<FuiControl>::NAME);
        bind("Name",        &Node::getName, &Node::setName);
        bind("InitVisible", &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",         &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",         &GetRot, &SetRot).display("Orientation").describe("Orientation");
    }
};

void SetViewAnchor(FuiView* view, const Math::Vector2& anchor)
{
    if (IsStoredFinite(*view, "AnchorPoint", {anchor.x, anchor.y}))
        view->SetAnchorPoint(anchor);
}

class FClass_FuiView : public FClass_FuiControl
{
public:
    FClass_FuiView()
    {
        setName(EngineClass<FuiView>::NAME);
        bind("Size",        &FuiView::GetSize, &SetViewSize);
        bind("FrameName",   &FuiView::GetFrameName, &FuiView::SetFrameName).usage("frm").affectsOthers();
        bind("AnchorPoint", &FuiView::GetAnchorPoint, &SetViewAnchor);
        bind("Color",       &FuiView::GetColor, [](FuiView* v, const Math::ColourValue& c) {
            // A cutscene reset comes back to the colour the file stored.
            v->SetColor(c);
            v->SetRestColor(v->GetColor());
        });
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiView* const view = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 100.0f),
                                              Utils::String());
        storeInstance(record, view);
        if (record->m_pObject == view)
            view->applyInitVisible();
    }
};

class FClass_FuiResponder : public CU::FCComponent
{
public:
    FClass_FuiResponder()
    {
        setName(EngineClass<FuiResponder>::NAME);
        bind("ResponderType", &FuiResponder::GetResponderType, &FuiResponder::SetResponderType).hidden();
        bind("AccurateHit",   &FuiResponder::IsAccurateHit, &FuiResponder::SetAccurateHit);
        bind("IsSticky",      &FuiResponder::IsSticky, &FuiResponder::SetSticky);
        bind("SoundFile",     &FuiResponder::GetSoundFile, &FuiResponder::SetSoundFile).usage("ogg;wav");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, FuiResponder::Create());
    }
};

} // namespace

CU::FClass* EngineClass<FuiControl>::newDescriptor() { return new FClass_FuiControl(); }
CU::FClass* EngineClass<FuiResponder>::newDescriptor() { return new FClass_FuiResponder(); }
CU::FClass* EngineClass<FuiView>::newDescriptor() { return new FClass_FuiView(); }

} // namespace Core
