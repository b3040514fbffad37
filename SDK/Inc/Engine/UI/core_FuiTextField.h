#pragma once
// A block of read-only text inside a stretchable nine-slice frame. The text is
// laid out in the frame's inner area (the frame less its corner slices); with
// auto resize the field's height follows the text. Node tree: content node >
// "text" (at the inner-area origin) > "s" (the text offset), which carries the label.
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class TextLabel;

class FuiTextField : public FuiView
{
public:
    static const char* const DEFAULT_FRAME; // "core/textview.frm"

    // The frame's corner slices: the inner area starts at (left, bottom).
    struct Insets
    {
        float left = 0.0f;   // width of the bottom-left slice
        float right = 0.0f;  // width of the bottom-right slice
        float bottom = 0.0f; // height of the bottom-left slice
        float top = 0.0f;    // height of the top-left slice
    };

    // A field with its label at (position, 0); one reference for the caller.
    // Without a font the field has no label and draws only its frame.
    static FuiTextField* Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                const Utils::String& name, const Utils::String& fontName, u32 nFontSize,
                                const Math::ColourValue& colour, bool bAutoResize, u32 nHorizontalAlign,
                                u32 nVerticalAlign, const Utils::String& content, const Utils::String& frameName);
    FuiTextField(const Utils::String& name, const Utils::Dim<float>& size);

    Utils::String GetContent() const;
    void SetContent(const Utils::String& content);
    Utils::String GetFontName() const;
    void SetFontName(const Utils::String& name);
    u32 GetFontSize() const;
    void SetFontSize(const u32& nSize);
    Math::ColourValue GetTextColor() const;
    void SetTextColor(const Math::ColourValue& colour);
    u32 GetTextAlignment() const;
    void SetTextAlignment(const u32& nAlign);
    u32 GetVerticalAlignment() const;
    void SetVerticalAlignment(const u32& nAlign);
    bool GetAutoResize() const { return m_bAutoResize; }
    void SetAutoResize(const bool& bAutoResize);
    Math::Vector3 GetTextOffset() const;
    void SetTextOffset(const Math::Vector3& offset);
    bool GetFrameVisible() const;
    void SetFrameVisible(const bool& bVisible);

    // With auto resize the height fits the text; "text" goes to the inner-area origin.
    void UpdateLayout(bool bForce);

    // Slice sizes of a nine-slice frame; zeros for any other frame.
    Insets GetInsets() const;
    // The label's text box for the current size: the inner area, never negative;
    // height 0 (grows with the text) with auto resize.
    Utils::Dim<int> TextBoxSize() const;
    // Null when the font could not be made.
    TextLabel* GetLabel() const { return m_pLabel; }

    void OnResize() override;

protected:
    ~FuiTextField() override;

    void onComponentAdded(CU::Component* component) override;
    void onComponentRemoved(CU::Component* component) override;

private:
    Node* TextNode() const;
    Node* OffsetNode() const;

    bool m_bAutoResize = false;
    TextLabel* m_pLabel = nullptr; // owned through the node "s"
};

} // namespace Core
