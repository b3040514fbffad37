#include "Engine/UI/core_FuiSpriteButton.h"

#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_TextLabel.h"

namespace Core {

const char* const FuiSpriteButton::LABEL_ANCHOR_NODE_NAME = "#txt";
const char* const FuiSpriteButton::LABEL_NODE_NAME = "txt";
const char* const FuiSpriteButton::STATE_ANIMATIONS[STATE_COUNT] = {
    "button_normal", "button_hover", "button_pressed", "button_toggle", "button_disable"};

namespace {

const char* const SPRITE_ANIMATION_TYPE = "SpriteAnim";

void SetSpriteGray(Entity* entity, bool bGray)
{
    if (Simple2D* simple = dynamic_cast<Simple2D*>(entity))
        simple->setMaterial(bGray ? Material2D::Create("GrayScale") : nullptr);
}

} // namespace

FuiSpriteButton* FuiSpriteButton::Create(const Math::Vector2& position, const Utils::String& name,
                                         const Utils::String& imageFile, TextLabel* label, bool bResponder)
{
    FuiSpriteButton* const button = new FuiSpriteButton(name, imageFile);
    if (Node* anchor = button->GetContentChild(LABEL_ANCHOR_NODE_NAME))
        anchor->setPosition(Math::Vector3(button->GetSize().width / 2.0f, button->GetSize().height / 2.0f, 0.0f));
    button->FinishCreate(position, label, bResponder);
    return button;
}

FuiSpriteButton::FuiSpriteButton(const Utils::String& name, const Utils::String& imageFile)
    : FuiButton(name, Utils::Dim<float>(0.0f, 0.0f))
{
    setClass(GetEngineClass<FuiSpriteButton>());
    SetFrameName(imageFile);
    SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
    SetBehavior(BEHAVIOR_BOUNCE, Math::Vector2(0.9f, 0.9f));

    Node* const labelNode = Node::create(nullptr, LABEL_NODE_NAME);
    Node* const labelAnchor = Node::create(nullptr, LABEL_ANCHOR_NODE_NAME);
    labelAnchor->addChild(labelNode);
    GetContentNode()->addChild(labelAnchor);
    SetLabelNode(labelNode);
}

FuiSpriteButton::~FuiSpriteButton() = default;

Sprite* FuiSpriteButton::GetFrameSprite() const
{
    Entity2D* const frame = GetFrameEntity();
    return frame && frame->getClass() == GetEngineClass<Sprite>() ? static_cast<Sprite*>(frame) : nullptr;
}

void FuiSpriteButton::SetFlipX(bool bFlip)
{
    if (Sprite* sprite = GetFrameSprite())
        sprite->setFlipX(bFlip);
}

void FuiSpriteButton::SetFlipY(bool bFlip)
{
    if (Sprite* sprite = GetFrameSprite())
        sprite->setFlipY(bFlip);
}

bool FuiSpriteButton::GetFlipX() const
{
    const Sprite* const sprite = GetFrameSprite();
    return sprite && sprite->getFlipX();
}

bool FuiSpriteButton::GetFlipY() const
{
    const Sprite* const sprite = GetFrameSprite();
    return sprite && sprite->getFlipY();
}

void FuiSpriteButton::SetAnimName(const Utils::String& name, bool bLoop)
{
    Sprite* const sprite = GetFrameSprite();
    if (!sprite)
        return;
    if (name.empty()) {
        sprite->stopAnimationsOfType(SPRITE_ANIMATION_TYPE);
        return;
    }
    if (Animation* animation = sprite->getAnimation(name)) {
        animation->setLoop(bLoop);
        sprite->runAnimation(animation);
    }
}

Utils::String FuiSpriteButton::GetAnimName() const
{
    const Sprite* const sprite = GetFrameSprite();
    if (!sprite)
        return Utils::String();
    const std::vector<Animation*> running = sprite->getRunningAnimationsOfType(SPRITE_ANIMATION_TYPE);
    return running.empty() ? Utils::String() : running.front()->getName();
}

void FuiSpriteButton::GetAnimationNames(std::vector<Utils::String>& names) const
{
    names.clear();
    if (const Entity2D* frame = GetFrameEntity())
        frame->getAnimationNames(names);
}

void FuiSpriteButton::RunFrameAnimation(const char* name)
{
    if (m_bIgnoreAnimations)
        return;
    if (Sprite* sprite = GetFrameSprite())
        sprite->runAnimation(sprite->getAnimation(name)); // a missing one runs nothing
}

void FuiSpriteButton::ApplyState(u32 nState)
{
    if (nState >= STATE_COUNT)
        return;
    if (GetBehaviorType() == BEHAVIOR_BUILD_IN) {
        RunFrameAnimation(STATE_ANIMATIONS[nState]);
        return;
    }
    // The movement is the look of hover, pressed and disabled.
    if (ApplyPressBehavior(nState))
        RunFrameAnimation(STATE_ANIMATIONS[IsToggled() ? STATE_TOGGLED : STATE_NORMAL]);
}

void FuiSpriteButton::SetBehaviorType(u32 nType)
{
    FuiButton::SetBehaviorType(nType);
    if (nType == BEHAVIOR_BUILD_IN)
        m_bIgnoreAnimations = false;
}

void FuiSpriteButton::OnEnabledChanged(bool bEnabled)
{
    SetSpriteGray(GetFrameEntity(), !bEnabled);
    if (Node* label = GetLabelNode())
        SetSpriteGray(label->getAttachedObject(), !bEnabled);
}

void FuiSpriteButton::OnResize()
{
    if (!GetLabelNode())
        return;
    if (Node* anchor = GetContentChild(LABEL_ANCHOR_NODE_NAME))
        anchor->setPosition(Math::Vector3(GetSize().width / 2.0f, GetSize().height / 2.0f, 0.0f));
}

} // namespace Core
