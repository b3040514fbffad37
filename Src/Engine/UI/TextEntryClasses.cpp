// The descriptors of the text-entry controls. A box made by class name reads
// its six create values first; a missing one gets a logged default.
#include <cmath>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiTextField.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/UI/core_UIClasses.h"
#include "Tier0/Utils/util_Debug.h"
#include "ControlValues.h"

namespace Core {

namespace {

using namespace ControlValues;

// A create value from the stored set, or the fallback with a logged message.
template <class T>
T CreateValue(const CU::IValueSet* values, const char* szClass, const char* szName, const T& fallback)
{
    const T* const payload = values ? values->find<T>(Utils::String(szName)) : nullptr;
    if (payload)
        return *payload;
    Utils::LogError("%s: no stored \"%s\"; the control takes its default.", szClass, szName);
    return fallback;
}

class FClass_FuiInputBox : public CU::FCComponent
{
public:
    FClass_FuiInputBox()
    {
        setName(EngineClass<FuiInputBox>::NAME);
        bind("Name",               &Node::getName, &Node::setName);
        bind("InitVisible",        &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",                &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",                &GetRot, &SetRot).display("Orientation").describe("Orientation");
        bind("Size",               &FuiView::GetSize, &SetViewSize);
        bind("FontName",           &FuiInputBox::GetFontName, &FuiInputBox::SetFontName);
        bind("FontSize",           &FuiInputBox::GetFontSize, &FuiInputBox::SetFontSize);
        bind("FontColor",          &FuiInputBox::GetFontColor, &FuiInputBox::SetFontColor);
        bind("TextValue",          &FuiInputBox::GetText, &FuiInputBox::SetText);
        bind("PlaceHolder",        &FuiInputBox::GetPlaceHolder, &FuiInputBox::SetPlaceHolder);
        bind("SecureTextEntry",    &FuiInputBox::IsSecureTextEntry, &FuiInputBox::SetSecureTextEntry);
        bind("KeyboardType",       &FuiInputBox::GetKeyboardType, &FuiInputBox::SetKeyboardType)
            .choices({"KB_Default", "KB_NumberAndPunctuation", "KB_Number", "KB_URL", "KB_Phone", "KB_Emai"});
        bind("CapitalizationType", &FuiInputBox::GetCapitalizationType, &FuiInputBox::SetCapitalizationType)
            .choices({"None", "Words", "Sentences", "All"});
        bind("MaxChars",           &FuiInputBox::GetMaxChars, &FuiInputBox::SetMaxChars);
        bind("BgColor",            &FuiView::GetColor, &FuiView::SetColor);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const char* const NAME = EngineClass<FuiInputBox>::NAME;
        const CU::IValueSet* const values = record->m_pValues;
        FuiInputBox* const box = FuiInputBox::Create(
            Utils::String(), Math::Vector2(0.0f, 0.0f),
            CreateValue(values, NAME, "Size", Utils::Dim<float>(100.0f, 30.0f)),
            CreateValue(values, NAME, "FontName", Utils::String()),
            CreateValue(values, NAME, "FontSize", u32(0)),
            CreateValue(values, NAME, "FontColor", Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f)),
            CreateValue(values, NAME, "TextValue", Utils::String()),
            CreateValue(values, NAME, "PlaceHolder", Utils::String()));
        storeInstance(record, box);
        if (record->m_pObject == box)
            box->applyInitVisible();
    }
};

class FClass_FuiTextField : public CU::FCComponent
{
public:
    FClass_FuiTextField()
    {
        setName(EngineClass<FuiTextField>::NAME);
        bind("Name",              &Node::getName, &Node::setName);
        bind("InitVisible",       &Node::getInitVisible, &Node::setInitVisible);
        bind("Pos",               &GetPos, &SetPos).display("Position").describe("Position");
        bind("Rot",               &GetRot, &SetRot).display("Orientation").describe("Orientation");
        bind("Size",              &FuiView::GetSize, &SetViewSize);
        bind("AutoResize",        &FuiTextField::GetAutoResize, &FuiTextField::SetAutoResize);
        bind("Content",           &FuiTextField::GetContent, &FuiTextField::SetContent);
        bind("FontName",          &FuiTextField::GetFontName, &FuiTextField::SetFontName);
        bind("FontSize",          &FuiTextField::GetFontSize, &FuiTextField::SetFontSize);
        bind("TextColor",         &FuiTextField::GetTextColor, &FuiTextField::SetTextColor);
        bind("TextAlignment",     &FuiTextField::GetTextAlignment, &FuiTextField::SetTextAlignment)
            .choices({"Align Left", "Align Center", "Align Right"});
        bind("VerticalAlignment", &FuiTextField::GetVerticalAlignment, &FuiTextField::SetVerticalAlignment)
            .choices({"Align Top", "Align Center", "Align Bottom"});
        bind("TextOffset",        &FuiTextField::GetTextOffset, &FuiTextField::SetTextOffset);
        bind("FrameName",         &FuiView::GetFrameName, &FuiView::SetFrameName).usage("frm");
        bind("FrameVisible",      &FuiTextField::GetFrameVisible, &FuiTextField::SetFrameVisible);
        bind("AnchorPoint",       &FuiView::GetAnchorPoint, &FuiView::SetAnchorPoint);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const char* const NAME = EngineClass<FuiTextField>::NAME;
        const CU::IValueSet* const values = record->m_pValues;
        FuiTextField* const field = FuiTextField::Create(
            Math::Vector2(0.0f, 0.0f), CreateValue(values, NAME, "Size", Utils::Dim<float>(100.0f, 30.0f)),
            Utils::String(),
            CreateValue(values, NAME, "FontName", Utils::String()),
            CreateValue(values, NAME, "FontSize", u32(0)),
            CreateValue(values, NAME, "TextColor", Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f)),
            CreateValue(values, NAME, "AutoResize", false),
            CreateValue(values, NAME, "TextAlignment", u32(0)),
            CreateValue(values, NAME, "VerticalAlignment", u32(1)),
            CreateValue(values, NAME, "Content", Utils::String()),
            CreateValue(values, NAME, "FrameName", Utils::String(FuiTextField::DEFAULT_FRAME)));
        storeInstance(record, field);
        if (record->m_pObject == field)
            field->applyInitVisible();
    }
};

} // namespace

CU::FClass* EngineClass<FuiTextField>::newDescriptor() { return new FClass_FuiTextField(); }
CU::FClass* EngineClass<FuiInputBox>::newDescriptor() { return new FClass_FuiInputBox(); }

} // namespace Core
