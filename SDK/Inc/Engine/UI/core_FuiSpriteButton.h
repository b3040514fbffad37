#pragma once
// A button drawn by its frame entity, an image or "frm" frame. In the build-in
// behaviour each state plays the frame's sprite animation named after it
// ("button_normal" ... "button_disable"); the bounce and offset behaviours
// move the manipulation node instead and play only the normal or toggle
// animation. New sprite buttons bounce to 0.9.
#include <vector>

#include "Engine/UI/core_FuiButton.h"

namespace Core {

class Sprite;
class TextLabel;

class FuiSpriteButton : public FuiButton
{
public:
    static const char* const LABEL_ANCHOR_NODE_NAME; // "#txt"
    static const char* const LABEL_NODE_NAME;        // "txt"
    // The sprite animation of each state in the build-in behaviour.
    static const char* const STATE_ANIMATIONS[STATE_COUNT];

    // The label (taken over; null is ignored) sits in the middle; with
    // bResponder a responder of type 0 is added. One reference for the caller.
    static FuiSpriteButton* Create(const Math::Vector2& position, const Utils::String& name,
                                   const Utils::String& imageFile, TextLabel* label, bool bResponder);
    // An image frame gives the button the image's size.
    FuiSpriteButton(const Utils::String& name, const Utils::String& imageFile);

    // Flips apply to a sprite frame only; other frames read false.
    void SetFlipX(bool bFlip);
    void SetFlipY(bool bFlip);
    bool GetFlipX() const;
    bool GetFlipY() const;

    // "IgnoreBtnAnms": no state animations; "AnimName" picks the frame's animation.
    bool GetIgnoreAnimations() const { return m_bIgnoreAnimations; }
    void SetIgnoreAnimations(bool bIgnore) { m_bIgnoreAnimations = bIgnore; }
    // On a sprite frame: an empty name stops its sprite animations, another
    // name runs that animation with the loop flag (an unknown name does nothing).
    void SetAnimName(const Utils::String& name, bool bLoop);
    // The first running sprite animation's name; empty when none runs.
    Utils::String GetAnimName() const;
    // Every animation name registered on the frame entity.
    void GetAnimationNames(std::vector<Utils::String>& names) const;

    // Build-in clears "IgnoreBtnAnms", also when it already was the type.
    void SetBehaviorType(u32 nType) override;
    // Gray frame and label while disabled; the state does not change.
    void OnEnabledChanged(bool bEnabled) override;
    void OnResize() override;

protected:
    ~FuiSpriteButton() override;
    void ApplyState(u32 nState) override;
    bool HasPressBehavior() const override { return true; }

private:
    // The frame entity when it is exactly a sprite, else null.
    Sprite* GetFrameSprite() const;
    void RunFrameAnimation(const char* name);

    bool m_bIgnoreAnimations = false;
};

} // namespace Core
