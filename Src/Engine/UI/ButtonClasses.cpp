// The class descriptors of buttons and panels. Button descriptors start from
// the control's four properties; angles are degrees in files, radians in nodes.
#include <cmath>
#include <initializer_list>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiPanel.h"
#include "Engine/UI/core_FuiObjButton.h"
#include "Engine/UI/core_FuiSimpleButton.h"
#include "Engine/UI/core_FuiSpriteButton.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Utils/util_Debug.h"
#include "ControlValues.h"

namespace Core {

namespace {

using namespace ControlValues;

void SetButtonSize(FuiButton* button, const Utils::Dim<float>& size)
{
    if (!IsStoredFinite(*button, "Size", {size.width, size.height}))
        return;
    if (size.width < 0.0f || size.height < 0.0f) {
        Utils::LogError("Control [%s]: stored Size (%f, %f) is negative; the button keeps its own.",
                        button->getName().c_str(), double(size.width), double(size.height));
        return;
    }
    button->Resize(size);
}

void SetButtonAnchor(FuiButton* button, const Math::Vector2& anchor)
{
    if (IsStoredFinite(*button, "AnchorPoint", {anchor.x, anchor.y}))
        button->SetAnchorPoint(anchor);
}

Math::Vector2 GetTextOffset(FuiButton* button)
{
    const Node* const label = button->GetLabelNode();
    return label ? Math::Vector2(label->getPosition().x, label->getPosition().y) : Math::Vector2(0.0f, 0.0f);
}

void SetTextOffset(FuiButton* button, const Math::Vector2& offset)
{
    Node* const label = button->GetLabelNode();
    if (!label || !IsStoredFinite(*button, "TextOffset", {offset.x, offset.y}))
        return;
    label->setPosition(Math::Vector3(offset.x, offset.y, 0.0f));
    label->markTransformDirty();
}

class FClass_FuiButton : public CU::FCComponent
{
public:
    FClass_FuiButton()
    {
        setName(EngineClass<FuiButton>::NAME);
        bind("Name",         &Node::getName, &Node::setName);
        bind("InitVisible",  &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",          &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",          &GetRot, &SetRot).display("Orientation").describe("Orientation");
        bind("ToogleButton", &FuiButton::IsToggleButton, &FuiButton::SetToggleButton);
        bind("AnchorPoint",  &FuiButton::GetAnchorPoint, &SetButtonAnchor);
    }

    void addTextOffsetProperty() { bind("TextOffset", &GetTextOffset, &SetTextOffset); }

    void addBehaviorProperties()
    {
        bind("BehaviorType", &FuiButton::GetBehaviorType,
             [](FuiButton* b, const u32& nType) { b->SetBehaviorType(nType); })
            .choices({"BuildIn", "Offset", "Bounce"})
            .affectsOthers();
        bind("OffsetPower", &FuiButton::GetBehaviorPower, &FuiButton::SetBehaviorPower)
            .visibleIf([](FuiButton* b) { return b->GetBehaviorType() == FuiButton::BEHAVIOR_OFFSET; });
        bind("BouncePower", [](FuiButton* b) { return b->GetBehaviorPower().x; },
             [](FuiButton* b, const float& f) { b->SetBehaviorPower(Math::Vector2(f, f)); })
            .visibleIf([](FuiButton* b) { return b->GetBehaviorType() == FuiButton::BEHAVIOR_BOUNCE; });
    }
};

class FClass_FuiSimpleButton : public FClass_FuiButton
{
public:
    FClass_FuiSimpleButton()
    {
        setName(EngineClass<FuiSimpleButton>::NAME);
        addTextOffsetProperty();
        bind("Size", &FuiSimpleButton::GetSize, &SetButtonSize);
        const char* const keys[] = {"BtnNormalColor", "BtnHoverColor", "BtnPushedColor", "BtnTogglecClor"};
        const char* const texts[] = {"NormalColor", "HoverColor", "PushedColor", "TogglecClor"};
        bind(keys[0], [](FuiSimpleButton* b) { return b->GetStateColor(0); },
             [](FuiSimpleButton* b, const Math::ColourValue& c) { b->SetStateColor(0, c); }).display(texts[0]);
        bind(keys[1], [](FuiSimpleButton* b) { return b->GetStateColor(1); },
             [](FuiSimpleButton* b, const Math::ColourValue& c) { b->SetStateColor(1, c); }).display(texts[1]);
        bind(keys[2], [](FuiSimpleButton* b) { return b->GetStateColor(2); },
             [](FuiSimpleButton* b, const Math::ColourValue& c) { b->SetStateColor(2, c); }).display(texts[2]);
        bind(keys[3], [](FuiSimpleButton* b) { return b->GetStateColor(3); },
             [](FuiSimpleButton* b, const Math::ColourValue& c) { b->SetStateColor(3, c); }).display(texts[3]);
        bind("BtnOutlineColor", &FuiSimpleButton::GetOutlineColor, &FuiSimpleButton::SetOutlineColor)
            .display("OuterColor");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        FuiSimpleButton* const button = FuiSimpleButton::Create(
            Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(80.0f, 30.0f), Utils::String(), nullptr, false);
        storeInstance(record, button);
        if (record->m_pObject == button)
            button->applyInitVisible();
    }
};

// A stored file value the create operation needs; null (and a message) when
// the record has none, so no button is made.
const Utils::String* RequiredFile(const CU::Component::CreateData* record, const char* className, const char* key)
{
    const Utils::String* const file = record->m_pValues ? record->m_pValues->find<Utils::String>(key) : nullptr;
    if (!file)
        Utils::LogError("Control [%s]: no stored \"%s\"; no button is made.", className, key);
    return file;
}

bool IsFrmFrame(CU::Component* component)
{
    return static_cast<FuiSpriteButton*>(component)->GetFrameName().Extension('.') == Utils::String("frm");
}

class FClass_FuiSpriteButton : public FClass_FuiButton
{
public:
    FClass_FuiSpriteButton()
    {
        setName(EngineClass<FuiSpriteButton>::NAME);
        addTextOffsetProperty();
        bind("Size",          &FuiSpriteButton::GetSize, &SetButtonSize);
        bind("ImageFile",     &FuiSpriteButton::GetFrameName, &FuiSpriteButton::SetFrameName)
            .usage("tex;sprt;img;frm")
            .affectsOthers();
        bind("FlipX",         &FuiSpriteButton::GetFlipX, &FuiSpriteButton::SetFlipX)
            .visibleIf([](CU::Component* c) { return !IsFrmFrame(c); });
        bind("FlipY",         &FuiSpriteButton::GetFlipY, &FuiSpriteButton::SetFlipY)
            .visibleIf([](CU::Component* c) { return !IsFrmFrame(c); });
        bind("IgnoreBtnAnms", &FuiSpriteButton::GetIgnoreAnimations, &FuiSpriteButton::SetIgnoreAnimations)
            .visibleIf([](CU::Component* c) { return !IsFrmFrame(c); })
            .affectsOthers();
        bind("AnimName",      &FuiSpriteButton::GetAnimName,
             [](FuiSpriteButton* b, const Utils::String& name) { b->SetAnimName(name, true); })
            .choices(&FClass_FuiSpriteButton::getAnimList)
            .visibleIf([](CU::Component* c) {
                return !IsFrmFrame(c) && static_cast<FuiSpriteButton*>(c)->GetIgnoreAnimations();
            });
        addBehaviorProperties();
    }

    void getAnimList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        std::vector<Utils::String> registered;
        static_cast<FuiSpriteButton*>(component)->GetAnimationNames(registered);
        names.push_back(Utils::String());
        names.insert(names.end(), registered.begin(), registered.end());
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* const image = RequiredFile(record, EngineClass<FuiSpriteButton>::NAME, "ImageFile");
        if (!image)
            return;
        FuiSpriteButton* const button =
            FuiSpriteButton::Create(Math::Vector2(0.0f, 0.0f), Utils::String(), *image, nullptr, false);
        storeInstance(record, button);
        if (record->m_pObject == button)
            button->applyInitVisible();
    }
};

TextLabel* LabelOf(FuiButton* button)
{
    Node* const label = button->GetLabelNode();
    return label ? dynamic_cast<TextLabel*>(label->getAttachedObject()) : nullptr;
}

Math::Vector2 GetButtonScale(FuiButton* button)
{
    return Math::Vector2(button->getScale().x, button->getScale().y);
}

void SetButtonScale(FuiButton* button, const Math::Vector2& scale)
{
    if (!IsStoredFinite(*button, "Scl", {scale.x, scale.y}))
        return;
    const Math::Vector3 scale3(scale.x, scale.y, 1.0f);
    button->setScale(scale3);
    button->setInitialScale(scale3);
    button->markTransformDirty();
}

class FClass_FuiObjButton : public FClass_FuiButton
{
public:
    FClass_FuiObjButton()
    {
        setName(EngineClass<FuiObjButton>::NAME);
        bind("FileName", &FuiObjButton::GetFileName, &FuiObjButton::SetFileName).usage("obj");
        bind("Scl",      &GetButtonScale, &SetButtonScale).display("Scale");
        bind("Label",    [](FuiObjButton* b) { const TextLabel* l = LabelOf(b); return l ? l->getString() : Utils::String(); },
             [](FuiObjButton* b, const Utils::String& text) { TextLabel* l = LabelOf(b); if (l && !text.empty()) l->setString(text); })
            .visibleIf([](FuiObjButton* b) { return LabelOf(b) != nullptr; });
        bind("LangTag",  [](FuiObjButton* b) { const TextLabel* l = LabelOf(b); return l ? l->getLangTag() : Utils::String(); },
             [](FuiObjButton* b, const Utils::String& tag) { TextLabel* l = LabelOf(b); if (l && !tag.empty()) l->setLangTag(tag); })
            .visibleIf([](FuiObjButton* b) { return LabelOf(b) != nullptr; });
        const char* const keys[] = {"NormalAnim", "HoverAnim", "PushedAnim", "ToggleAnim", "DisabledAnim"};
        const char* const texts[] = {"Normal", "Hover", "Pushed", "Toggle", "Disable"};
        bind(keys[0], [](FuiObjButton* b) { return b->GetStateAnim(0); },
             [](FuiObjButton* b, const Utils::String& n) { b->SetStateAnim(0, n); }).display(texts[0]).choices(&FClass_FuiObjButton::getSequenceList);
        bind(keys[1], [](FuiObjButton* b) { return b->GetStateAnim(1); },
             [](FuiObjButton* b, const Utils::String& n) { b->SetStateAnim(1, n); }).display(texts[1]).choices(&FClass_FuiObjButton::getSequenceList);
        bind(keys[2], [](FuiObjButton* b) { return b->GetStateAnim(2); },
             [](FuiObjButton* b, const Utils::String& n) { b->SetStateAnim(2, n); }).display(texts[2]).choices(&FClass_FuiObjButton::getSequenceList);
        bind(keys[3], [](FuiObjButton* b) { return b->GetStateAnim(3); },
             [](FuiObjButton* b, const Utils::String& n) { b->SetStateAnim(3, n); }).display(texts[3]).choices(&FClass_FuiObjButton::getSequenceList);
        bind(keys[4], [](FuiObjButton* b) { return b->GetStateAnim(4); },
             [](FuiObjButton* b, const Utils::String& n) { b->SetStateAnim(4, n); }).display(texts[4]).choices(&FClass_FuiObjButton::getSequenceList);
        addBehaviorProperties();
    }

    void getSequenceList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        names.push_back(Utils::String());
        const GameObject* const object = static_cast<FuiObjButton*>(component)->GetButtonNode();
        if (const CutScene* cutScene = object ? object->getCutScene() : nullptr) {
            std::vector<Utils::String> registered;
            cutScene->getAnimationNames(registered);
            names.insert(names.end(), registered.begin(), registered.end());
        }
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* const file = RequiredFile(record, EngineClass<FuiObjButton>::NAME, "FileName");
        if (!file)
            return;
        // A file without a usable object makes no button (Create says why).
        FuiObjButton* const button = FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), Utils::String(), *file, false);
        if (!button)
            return;
        storeInstance(record, button);
        if (record->m_pObject == button)
            button->applyInitVisible();
    }
};

Math::Vector3 GetPanelPosition(FuiPanel* panel)
{
    return panel->getPosition();
}

void SetPanelPosition(FuiPanel* panel, const Math::Vector3& position)
{
    if (!IsStoredFinite(*panel, "Position", {position.x, position.y, position.z}))
        return;
    panel->setPosition(position);
    panel->markTransformDirty();
}

Utils::Dim<int> GetPanelSize(FuiPanel* panel)
{
    // Toward zero, as the stored files expect.
    return Utils::Dim<int>(int(panel->GetSize().x), int(panel->GetSize().y));
}

void SetPanelSize(FuiPanel* panel, const Utils::Dim<int>& size)
{
    panel->SetSize(Math::Vector2(float(size.width), float(size.height)));
}

class FClass_FuiPanel : public CU::FCComponent
{
public:
    FClass_FuiPanel()
    {
        setName(EngineClass<FuiPanel>::NAME);
        bind("Name",     &Node::getName, &Node::setName);
        bind("DockX",    [](FuiPanel* p) { return p->IsDocked(FuiPanel::DOCK_X); }, &FuiPanel::SetDockX);
        bind("DockY",    [](FuiPanel* p) { return p->IsDocked(FuiPanel::DOCK_Y); }, &FuiPanel::SetDockY);
        bind("DockW",    [](FuiPanel* p) { return p->IsDocked(FuiPanel::DOCK_W); }, &FuiPanel::SetDockW);
        bind("DockH",    [](FuiPanel* p) { return p->IsDocked(FuiPanel::DOCK_H); }, &FuiPanel::SetDockH);
        bind("Position", &GetPanelPosition, &SetPanelPosition);
        bind("Size",     &GetPanelSize, &SetPanelSize);
        bind("Anchor",   &FuiPanel::GetAnchor, &FuiPanel::SetAnchor);
    }

    void getFitModeList(CU::Component*, std::vector<Utils::String>& out) const
    {
        out.push_back("FillContent");
        out.push_back("FitAspect");
        out.push_back("FillAspect");
    }
};

template <class Box> class FClass_FuiBox : public FClass_FuiPanel
{
public:
    FClass_FuiBox()
    {
        setName(EngineClass<Box>::NAME);
        bind("FitMode", &Box::GetFitMode, &Box::SetFitMode).choices(&FClass_FuiPanel::getFitModeList);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        Box* const box = Box::Create(Math::Vector2(0.0f, 0.0f), Math::Vector2(200.0f, 100.0f), Utils::String());
        storeInstance(record, box);
        if (record->m_pObject == box) {
            box->saveInitialTransform();
            box->applyInitVisible();
        }
    }
};

} // namespace

CU::FClass* EngineClass<FuiButton>::newDescriptor() { return new FClass_FuiButton(); }
CU::FClass* EngineClass<FuiSimpleButton>::newDescriptor() { return new FClass_FuiSimpleButton(); }
CU::FClass* EngineClass<FuiSpriteButton>::newDescriptor() { return new FClass_FuiSpriteButton(); }
CU::FClass* EngineClass<FuiObjButton>::newDescriptor() { return new FClass_FuiObjButton(); }
CU::FClass* EngineClass<FuiPanel>::newDescriptor() { return new FClass_FuiPanel(); }
CU::FClass* EngineClass<FuiSizeBox>::newDescriptor() { return new FClass_FuiBox<FuiSizeBox>(); }
CU::FClass* EngineClass<FuiScaleBox>::newDescriptor() { return new FClass_FuiBox<FuiScaleBox>(); }

} // namespace Core
