#include "Engine/UI/core_FuiSimpleButton.h"

#include "Engine/Render2D/core_Material2D.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_TextLabel.h"

namespace Core {

const char* const FuiSimpleButton::BACKGROUND_NODE_NAME = "##bg";
const char* const FuiSimpleButton::LABEL_ANCHOR_NODE_NAME = "#txt";
const char* const FuiSimpleButton::LABEL_NODE_NAME = "txt";

namespace {

Math::ColourValue Rgb(int r, int g, int b)
{
    return Math::ColourValue(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
}

// The outline shows this far around the background.
const float BORDER = 2.0f;

void SetGray(Entity* entity, bool bGray)
{
    Simple2D* const simple = dynamic_cast<Simple2D*>(entity);
    if (!simple)
        return;
    // A missing prefab leaves the entity with its own material.
    simple->setMaterial(bGray ? Material2D::Create("GrayScale") : nullptr);
}

} // namespace

const Math::ColourValue FuiSimpleButton::DEFAULT_COLORS[STATE_COUNT] = {
    Rgb(23, 116, 151), Rgb(68, 187, 238), Rgb(136, 238, 136), Rgb(68, 187, 38), Rgb(68, 68, 68)};
const Math::ColourValue FuiSimpleButton::DEFAULT_OUTLINE = Rgb(71, 184, 226);

FuiSimpleButton* FuiSimpleButton::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                         const Utils::String& name, TextLabel* label, bool bResponder)
{
    FuiSimpleButton* const button = new FuiSimpleButton(name, size);
    if (Node* anchor = button->GetContentChild(LABEL_ANCHOR_NODE_NAME))
        anchor->setPosition(Math::Vector3(size.width / 2.0f, size.height / 2.0f, 0.0f));
    button->FinishCreate(position, label, bResponder);
    return button;
}

FuiSimpleButton::FuiSimpleButton(const Utils::String& name, const Utils::Dim<float>& size) : FuiButton(name, size)
{
    setClass(GetEngineClass<FuiSimpleButton>());
    for (u32 i = 0; i < STATE_COUNT; ++i)
        m_Colors[i] = DEFAULT_COLORS[i];
    if (Sprite* outline = Sprite::create(DEFAULT_FRAME, Utils::URect<int>())) {
        SetFrameEntity(outline);
        if (Entity2D* frame = GetFrameEntity()) {
            frame->setColor(DEFAULT_OUTLINE);
            frame->setVisible(true);
        }
    }
    SetAnchorPoint(Math::Vector2(0.5f, 0.5f));

    Node* const background = Node::create(nullptr, BACKGROUND_NODE_NAME);
    if (Sprite* sprite = Sprite::create(DEFAULT_FRAME, Utils::URect<int>())) {
        sprite->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
        sprite->setColor(m_Colors[STATE_NORMAL]);
        background->attachObject(sprite);
    }
    background->setPosition(Math::Vector3(BORDER, BORDER, BORDER));
    GetContentNode()->addChild(background);
    FitBackground();

    Node* const labelNode = Node::create(nullptr, LABEL_NODE_NAME);
    Node* const labelAnchor = Node::create(nullptr, LABEL_ANCHOR_NODE_NAME);
    labelAnchor->addChild(labelNode);
    GetContentNode()->addChild(labelAnchor);
    SetLabelNode(labelNode);
}

FuiSimpleButton::~FuiSimpleButton() = default;

Sprite* FuiSimpleButton::GetBackground() const
{
    Node* const background = GetContentChild(BACKGROUND_NODE_NAME);
    return background ? dynamic_cast<Sprite*>(background->getAttachedObject()) : nullptr;
}

void FuiSimpleButton::FitBackground()
{
    Sprite* const sprite = GetBackground();
    if (!sprite)
        return;
    const Utils::URect<int> area = sprite->getTextureArea();
    const float width = float(area.right - area.left), height = float(area.bottom - area.top);
    const Utils::Dim<float>& size = GetSize();
    const float innerWidth = size.width - 2.0f * BORDER, innerHeight = size.height - 2.0f * BORDER;
    // A button smaller than its border has no background to show; the scale stays positive.
    if (width > 0.0f && height > 0.0f && innerWidth > 0.0f && innerHeight > 0.0f)
        sprite->setImageScale(Math::Vector2(innerWidth / width, innerHeight / height));
}

void FuiSimpleButton::SetStateColor(u32 nState, const Math::ColourValue& colour)
{
    if (nState >= STATE_COUNT)
        return;
    m_Colors[nState] = colour;
    if (nState == GetState())
        ApplyState(nState);
}

Math::ColourValue FuiSimpleButton::GetStateColor(u32 nState) const
{
    return nState < STATE_COUNT ? m_Colors[nState] : Math::ColourValue::White;
}

void FuiSimpleButton::SetOutlineColor(const Math::ColourValue& colour)
{
    if (Entity2D* frame = GetFrameEntity())
        frame->setColor(colour);
}

Math::ColourValue FuiSimpleButton::GetOutlineColor() const
{
    const Entity2D* const frame = GetFrameEntity();
    return frame ? frame->getColor() : DEFAULT_OUTLINE;
}

void FuiSimpleButton::ApplyState(u32 nState)
{
    if (nState >= STATE_COUNT)
        return;
    if (Sprite* background = GetBackground())
        background->setColor(m_Colors[nState]);
}

void FuiSimpleButton::OnResize()
{
    FitBackground();
    if (GetLabelNode()) {
        if (Node* anchor = GetContentChild(LABEL_ANCHOR_NODE_NAME))
            anchor->setPosition(Math::Vector3(GetSize().width / 2.0f, GetSize().height / 2.0f, 0.0f));
    }
}

void FuiSimpleButton::OnEnabledChanged(bool bEnabled)
{
    SetGray(GetFrameEntity(), !bEnabled);
    SetGray(GetBackground(), !bEnabled);
    if (Node* label = GetLabelNode())
        SetGray(label->getAttachedObject(), !bEnabled);
}

} // namespace Core
