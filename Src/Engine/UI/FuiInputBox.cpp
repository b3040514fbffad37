#include "Engine/UI/core_FuiInputBox.h"

#include <cmath>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const TEXT_NODE_NAME = "text";

// Sizes truncate toward zero; a negative or non-finite one gives 0.
int TruncatedSide(float fSide)
{
    if (!std::isfinite(fSide) || fSide <= 0.0f)
        return 0;
    return fSide >= 2147483520.0f ? 2147483520 : int(fSide);
}

} // namespace

const Math::ColourValue FuiInputBox::PLACE_HOLDER_COLOUR(0.75f, 0.75f, 0.75f, 1.0f);
FuiInputBox* FuiInputBox::s_pEditing = nullptr;

FuiInputBox::FuiInputBox(const Utils::String& name, const Utils::Dim<float>& size) : FuiView(name, size)
{
    setClass(GetEngineClass<FuiInputBox>());
    setKind(KIND_INPUT_BOX);
    SetFrame(Utils::String(), Math::ColourValue::White);
    // Lands in the content node (FuiView::canAddChild).
    CU::Object::addChild(Node::create(nullptr, TEXT_NODE_NAME));
    FuiResponder* const responder = FuiResponder::Create();
    responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
    if (!addComponent(responder))
        responder->Release();
    OnResize();
}

FuiInputBox::~FuiInputBox()
{
    // A box that goes away must not stay the one the text entry edits.
    if (s_pEditing == this)
        SetEditing(false);
}

FuiInputBox* FuiInputBox::Create(const Utils::String& name, const Math::Vector2& position,
                                 const Utils::Dim<float>& size, const Utils::String& fontName, u32 nFontSize,
                                 const Math::ColourValue& fontColour, const Utils::String& text,
                                 const Utils::String& placeHolder)
{
    FuiInputBox* const box = new FuiInputBox(name, size);
    box->m_FontColour = fontColour;
    box->m_TextValue = text;
    box->m_PlaceHolder = placeHolder;

    TextLabel::TextFormat format;
    format.m_FontName = fontName;
    format.m_nFontSize = nFontSize;
    format.m_Label = text.empty() ? placeHolder : text;
    TextLabel::TextBox textBox;
    textBox.m_nHorizontalAlign = 0;
    textBox.m_nVerticalAlign = 1;
    textBox.m_Size = Utils::Dim<int>(TruncatedSide(size.width), TruncatedSide(size.height));
    TextLabel* const label = TextLabel::create(format, &textBox, TextLabel::CASE_NONE);
    Node* const textNode = box->GetContentChild(TEXT_NODE_NAME);
    if (label && textNode) {
        label->setColor(text.empty() ? PLACE_HOLDER_COLOUR : fontColour);
        label->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
        textNode->attachObject(label);
        box->m_pLabel = label;
    } else {
        Utils::LogError("FuiInputBox [%s]: font [%s] cannot be made; the box draws no text.", name.c_str(),
                        fontName.c_str());
        if (label)
            label->Release();
    }
    box->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    return box;
}

Utils::String FuiInputBox::MaskedText(const Utils::String& text)
{
    return Utils::String(text.size(), '*');
}

void FuiInputBox::RefreshLabel()
{
    if (!m_pLabel)
        return;
    if (!m_TextValue.empty()) {
        m_pLabel->setColor(m_FontColour);
        m_pLabel->setString(m_bSecure ? MaskedText(m_TextValue) : m_TextValue);
    } else {
        m_pLabel->setColor(PLACE_HOLDER_COLOUR);
        m_pLabel->setString(m_PlaceHolder);
    }
}

void FuiInputBox::SetText(const Utils::String& text)
{
    if (text == m_TextValue)
        return;
    m_TextValue = text;
    RefreshLabel();
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_TEXT_SET, nullptr, 0);
}

void FuiInputBox::SetSecureTextEntry(const bool& bSecure)
{
    if (bSecure == m_bSecure)
        return;
    m_bSecure = bSecure;
    // A secure box never shows its text, also when the flag comes after the text.
    if (!m_TextValue.empty())
        RefreshLabel();
}

void FuiInputBox::SetEditing(bool bOn)
{
    if (m_bEditing == bOn)
        return;
    TextFieldDelegate* const entry = TextFieldDelegate::sharedInstance();
    entry->setMode(s_pEditing && s_pEditing != this);
    m_bEditing = bOn;
    if (bOn) {
        if (FuiInputBox* const previous = s_pEditing) {
            if (previous != this) {
                previous->m_bEditing = false;
                entry->endEdit();
                if (previous->m_pLabel)
                    previous->m_pLabel->setVisible(true);
            }
        }
        s_pEditing = this;
        entry->beginEdit();
        if (m_pLabel)
            m_pLabel->setVisible(false);
    } else {
        if (s_pEditing == this)
            s_pEditing = nullptr;
        entry->endEdit();
        if (m_pLabel)
            m_pLabel->setVisible(true);
    }
}

Utils::String FuiInputBox::GetFontName() const
{
    return m_pLabel ? m_pLabel->getFontName() : Utils::String();
}

void FuiInputBox::SetFontName(const Utils::String& name)
{
    if (m_pLabel && name != m_pLabel->getFontName())
        m_pLabel->setFontName(name);
}

u32 FuiInputBox::GetFontSize() const
{
    return m_pLabel ? m_pLabel->getFontSize() : 0;
}

void FuiInputBox::SetFontSize(const u32& nSize)
{
    if (m_pLabel && nSize != m_pLabel->getFontSize())
        m_pLabel->setFontSize(nSize);
}

void FuiInputBox::SetFontColor(const Math::ColourValue& colour)
{
    if (colour == m_FontColour)
        return;
    m_FontColour = colour;
    if (m_pLabel && !m_TextValue.empty())
        m_pLabel->setColor(colour);
}

bool FuiInputBox::OnTouchBegan(MouseEventArgs* args)
{
    SetEditing(true);
    if (args)
        args->m_bHandled = 1;
    return true;
}

void FuiInputBox::OnResize()
{
    if (!m_pLabel)
        return;
    const Utils::Dim<float>& size = GetSize();
    m_pLabel->setTextAreaSize(Utils::Dim<int>(TruncatedSide(size.width), TruncatedSide(size.height)));
}

} // namespace Core
