#pragma once
// A button drawn as an outline frame around a background quad whose colour
// follows the state, with a text label in the middle; gray when disabled.
#include "Engine/UI/core_FuiButton.h"

namespace Core {

class Sprite;
class TextLabel;

class FuiSimpleButton : public FuiButton
{
public:
    static const char* const BACKGROUND_NODE_NAME;   // "##bg"
    static const char* const LABEL_ANCHOR_NODE_NAME; // "#txt"
    static const char* const LABEL_NODE_NAME;        // "txt"
    static const Math::ColourValue DEFAULT_COLORS[STATE_COUNT];
    static const Math::ColourValue DEFAULT_OUTLINE;

    // The label (taken over; null is ignored) sits in the middle; with
    // bResponder a responder of type 0 is added. One reference for the caller.
    static FuiSimpleButton* Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                   const Utils::String& name, TextLabel* label, bool bResponder);
    FuiSimpleButton(const Utils::String& name, const Utils::Dim<float>& size);

    // States above 4 are ignored.
    void SetStateColor(u32 nState, const Math::ColourValue& colour);
    Math::ColourValue GetStateColor(u32 nState) const;
    void SetOutlineColor(const Math::ColourValue& colour);
    Math::ColourValue GetOutlineColor() const;
    // The attached object of "##bg", or null.
    Sprite* GetBackground() const;

    void OnEnabledChanged(bool bEnabled) override;
    void OnResize() override;

protected:
    ~FuiSimpleButton() override;
    void ApplyState(u32 nState) override;

private:
    void FitBackground();

    Math::ColourValue m_Colors[STATE_COUNT];
};

} // namespace Core
