#include "Engine/UI/core_FuiTextField.h"

#include <cmath>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Text/core_TextEffect.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const TEXT_NODE_NAME = "text";
const char* const OFFSET_NODE_NAME = "s";

// Truncated toward zero; a side the frame eats up entirely (or a broken one) is 0.
int TruncatedSide(float fSide)
{
    if (!std::isfinite(fSide) || fSide <= 0.0f)
        return 0;
    return fSide >= 2147483520.0f ? 2147483520 : int(fSide);
}

} // namespace

const char* const FuiTextField::DEFAULT_FRAME = "core/textview.frm";

FuiTextField::FuiTextField(const Utils::String& name, const Utils::Dim<float>& size) : FuiView(name, size)
{
    setClass(GetEngineClass<FuiTextField>());
    setKind(KIND_TEXT_FIELD);
    SetFrameName(DEFAULT_FRAME);
    Node* const text = Node::create(nullptr, TEXT_NODE_NAME);
    text->createChild(OFFSET_NODE_NAME);
    // Lands in the content node (FuiView::canAddChild).
    CU::Object::addChild(text);
    FuiResponder* const responder = FuiResponder::Create();
    if (!addComponent(responder))
        responder->Release();
    OnResize();
}

FuiTextField::~FuiTextField() = default;

FuiTextField* FuiTextField::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                   const Utils::String& name, const Utils::String& fontName, u32 nFontSize,
                                   const Math::ColourValue& colour, bool bAutoResize, u32 nHorizontalAlign,
                                   u32 nVerticalAlign, const Utils::String& content, const Utils::String& frameName)
{
    FuiTextField* const field = new FuiTextField(name, size);
    field->m_bAutoResize = bAutoResize;
    if (!frameName.empty() && frameName != DEFAULT_FRAME)
        field->SetFrameName(frameName);

    TextLabel::TextFormat format;
    format.m_FontName = fontName;
    format.m_nFontSize = nFontSize;
    format.m_Label = content;
    TextLabel::TextBox box;
    box.m_nHorizontalAlign = nHorizontalAlign;
    box.m_nVerticalAlign = nVerticalAlign;
    box.m_Size = field->TextBoxSize();
    TextLabel* const label = TextLabel::create(format, &box, TextLabel::CASE_NONE);
    Node* const offset = field->OffsetNode();
    if (label && offset) {
        label->setColor(colour);
        label->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
        offset->attachObject(label);
        field->m_pLabel = label;
    } else {
        Utils::LogError("FuiTextField [%s]: font [%s] cannot be made; the field draws no text.", name.c_str(),
                        fontName.c_str());
        if (label)
            label->Release();
    }
    field->UpdateLayout(true);
    field->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    return field;
}

Node* FuiTextField::TextNode() const
{
    return GetContentChild(TEXT_NODE_NAME);
}

Node* FuiTextField::OffsetNode() const
{
    Node* const text = TextNode();
    return text ? text->getChild(OFFSET_NODE_NAME) : nullptr;
}

FuiTextField::Insets FuiTextField::GetInsets() const
{
    Insets insets;
    const SpriteSheet* const sheet = dynamic_cast<const SpriteSheet*>(GetFrameEntity());
    const SpriteSheet::SFrameInfo* const info = sheet ? sheet->getFrameInfo() : nullptr;
    if (!info)
        return insets; // a plain image frame has no slices: the whole field is inner area
    insets.left = info->m_PieceSize[SpriteSheet::BOTTOM_LEFT].x;
    insets.right = info->m_PieceSize[SpriteSheet::BOTTOM_RIGHT].x;
    insets.bottom = info->m_PieceSize[SpriteSheet::BOTTOM_LEFT].y;
    insets.top = info->m_PieceSize[SpriteSheet::TOP_LEFT].y;
    return insets;
}

Utils::Dim<int> FuiTextField::TextBoxSize() const
{
    const Insets insets = GetInsets();
    const Utils::Dim<float>& size = GetSize();
    const int nWidth = TruncatedSide(size.width - (insets.left + insets.right));
    const int nHeight = m_bAutoResize ? 0 : TruncatedSide(size.height - (insets.top + insets.bottom));
    return Utils::Dim<int>(nWidth, nHeight);
}

void FuiTextField::UpdateLayout(bool bForce)
{
    if (!bForce && !m_bAutoResize)
        return;
    const Insets insets = GetInsets();
    if (m_pLabel && m_bAutoResize) {
        const Utils::URect<float> rect = m_pLabel->getLocalRect();
        const float fTextHeight = std::fabs(rect.bottom - rect.top);
        SetSize(Utils::Dim<float>(GetSize().width, fTextHeight + insets.bottom + insets.top));
    }
    if (Node* const text = TextNode())
        text->setPosition(Math::Vector3(insets.left, insets.bottom, 0.0f));
}

void FuiTextField::OnResize()
{
    if (!m_pLabel)
        return;
    m_pLabel->setTextAreaSize(TextBoxSize());
    const Insets insets = GetInsets();
    if (Node* const text = TextNode())
        text->setPosition(Math::Vector3(insets.left, insets.bottom, 0.0f));
}

// ---- label properties ----------------------------------------------------------

Utils::String FuiTextField::GetContent() const
{
    return m_pLabel ? m_pLabel->getString() : Utils::String();
}

void FuiTextField::SetContent(const Utils::String& content)
{
    if (!m_pLabel || content == m_pLabel->getString())
        return;
    m_pLabel->setString(content);
    UpdateLayout(false);
}

Utils::String FuiTextField::GetFontName() const
{
    return m_pLabel ? m_pLabel->getFontName() : Utils::String();
}

void FuiTextField::SetFontName(const Utils::String& name)
{
    if (!m_pLabel || name == m_pLabel->getFontName())
        return;
    m_pLabel->setFontName(name);
    UpdateLayout(false);
}

u32 FuiTextField::GetFontSize() const
{
    return m_pLabel ? m_pLabel->getFontSize() : 0;
}

void FuiTextField::SetFontSize(const u32& nSize)
{
    if (!m_pLabel || nSize == m_pLabel->getFontSize())
        return;
    m_pLabel->setFontSize(nSize);
    UpdateLayout(false);
}

Math::ColourValue FuiTextField::GetTextColor() const
{
    return m_pLabel ? m_pLabel->getColor() : Math::ColourValue::White;
}

void FuiTextField::SetTextColor(const Math::ColourValue& colour)
{
    if (m_pLabel)
        m_pLabel->setColor(colour);
}

// A label without a text box counts as left and centred.
u32 FuiTextField::GetTextAlignment() const
{
    const TextLabel::TextBox* const box = m_pLabel ? m_pLabel->getTextBox() : nullptr;
    return box ? box->m_nHorizontalAlign : 0;
}

void FuiTextField::SetTextAlignment(const u32& nAlign)
{
    if (!m_pLabel || nAlign == GetTextAlignment())
        return;
    m_pLabel->setTextAlignment(nAlign);
    UpdateLayout(false);
}

u32 FuiTextField::GetVerticalAlignment() const
{
    const TextLabel::TextBox* const box = m_pLabel ? m_pLabel->getTextBox() : nullptr;
    return box ? box->m_nVerticalAlign : 1;
}

void FuiTextField::SetVerticalAlignment(const u32& nAlign)
{
    if (!m_pLabel || nAlign == GetVerticalAlignment())
        return;
    m_pLabel->setVerticalAlignment(nAlign);
    UpdateLayout(false);
}

void FuiTextField::SetAutoResize(const bool& bAutoResize)
{
    if (bAutoResize == m_bAutoResize)
        return;
    m_bAutoResize = bAutoResize;
    if (m_pLabel)
        m_pLabel->setTextAreaSize(TextBoxSize());
    UpdateLayout(true);
}

Math::Vector3 FuiTextField::GetTextOffset() const
{
    const Node* const offset = OffsetNode();
    return offset ? offset->getPosition() : Math::Vector3::ZERO;
}

void FuiTextField::SetTextOffset(const Math::Vector3& offset)
{
    if (Node* const node = OffsetNode())
        node->setPosition(offset);
}

bool FuiTextField::GetFrameVisible() const
{
    const Entity2D* const frame = GetFrameEntity();
    return frame && frame->isVisible();
}

void FuiTextField::SetFrameVisible(const bool& bVisible)
{
    if (Entity2D* const frame = GetFrameEntity())
        frame->setVisible(bVisible);
}

// ---- text effects ----------------------------------------------------------------

void FuiTextField::onComponentAdded(CU::Component* component)
{
    if (TextEffect* const effect = dynamic_cast<TextEffect*>(component)) {
        if (m_pLabel)
            m_pLabel->setTextEffect(effect);
    }
    FuiView::onComponentAdded(component);
}

void FuiTextField::onComponentRemoved(CU::Component* component)
{
    if (TextEffect* const effect = dynamic_cast<TextEffect*>(component)) {
        if (m_pLabel && m_pLabel->getTextEffect() == effect)
            m_pLabel->setTextEffect(nullptr);
    }
    FuiView::onComponentRemoved(component);
}

} // namespace Core
