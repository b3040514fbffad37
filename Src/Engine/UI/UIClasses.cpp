// The class descriptors of controls, views and touch responders. Every control
// descriptor starts with the four control properties; angles are degrees in
// files and radians in the node.
#include <cmath>
#include <initializer_list>

#include "Component/cu_ComponentService.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Tier0/Utils/util_Debug.h"
#include "UIClassTable.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[UI_CLASS_COUNT] = {"Core.FuiControl", "Core.FuiResponder", "Core.FuiView"};

const float DEGREES_PER_RADIAN = 57.295776f;
const float RADIANS_PER_DEGREE = 0.017453292f;

// A damaged file's NaN or infinity would spread through every derived transform.
bool IsStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components)
{
    for (const float f : components) {
        if (!std::isfinite(f)) {
            Utils::LogError("Control [%s]: stored %s is not a finite number; the control keeps its own.",
                            node.getName().c_str(), szName);
            return false;
        }
    }
    return true;
}

Math::Vector2 GetPos(Node* node)
{
    const Math::Vector3& position = node->getPosition();
    return Math::Vector2(position.x, position.y);
}

void SetPos(Node* node, const Math::Vector2& pos)
{
    if (!IsStoredFinite(*node, "Pos", {pos.x, pos.y}))
        return;
    const Math::Vector3 position(pos.x, pos.y, 0.0f);
    node->setPosition(position);
    node->setInitialPosition(position);
}

// The turn about z, signed by the axis: 450 reads back as -270.
float GetRot(Node* node)
{
    float fAngle = 0.0f;
    Math::Vector3 axis;
    node->getOrientation().toAngleAxis(fAngle, axis);
    return axis.z * fAngle * DEGREES_PER_RADIAN;
}

void SetRot(Node* node, const float& fDegrees)
{
    if (!IsStoredFinite(*node, "Rot", {fDegrees}))
        return;
    const Math::Quaternion orientation(fDegrees * RADIANS_PER_DEGREE, Math::Vector3::UNIT_Z);
    node->setOrientation(orientation);
    node->setInitialOrientation(orientation);
}

class FClass_FuiControl : public CU::FCComponent
{
public:
    FClass_FuiControl()
    {
        setName(CLASS_NAMES[UI_CLASS_CONTROL]);
        bind("Name",        &Node::getName, &Node::setName);
        bind("InitVisible", &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",         &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",         &GetRot, &SetRot).display("Orientation").describe("Orientation");
    }
};

// Sizes come from files: a negative or non-finite one is refused.
void SetViewSize(FuiView* view, const Utils::Dim<float>& size)
{
    if (!IsStoredFinite(*view, "Size", {size.width, size.height}))
        return;
    if (size.width < 0.0f || size.height < 0.0f) {
        Utils::LogError("Control [%s]: stored Size (%f, %f) is negative; the view keeps its own.",
                        view->getName().c_str(), double(size.width), double(size.height));
        return;
    }
    view->Resize(size);
}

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
        setName(CLASS_NAMES[UI_CLASS_VIEW]);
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
        setName(CLASS_NAMES[UI_CLASS_RESPONDER]);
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

struct UIClassTable
{
    CU::FClass* m_apClasses[UI_CLASS_COUNT];

    UIClassTable()
    {
        RegisterSceneClasses();
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        // Parents before children.
        m_apClasses[UI_CLASS_CONTROL] = service->Register<FClass_FuiControl>("Core.Node");
        m_apClasses[UI_CLASS_RESPONDER] = service->Register<FClass_FuiResponder>("CU.Object");
        m_apClasses[UI_CLASS_VIEW] = service->Register<FClass_FuiView>("Core.FuiControl");
        RegisterWindowClasses(); // they hang under the control class
    }
};

const UIClassTable& Table()
{
    static const UIClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterUIClasses()
{
    Table();
}

CU::FClass* GetUIClass(UIClassId id)
{
    return id < UI_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
