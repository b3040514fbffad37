#pragma once
// An editable one-line text box. Idle, it draws its text (or a grey place
// holder while the text is empty) with a label on a white background; a touch
// starts editing: the label hides and the platform text entry takes over,
// sending every change back through SetText. At most one box edits at a time:
// s_pEditing, shared with the window manager and the text entry.
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class TextLabel;

class FuiInputBox : public FuiView
{
public:
    static const Math::ColourValue PLACE_HOLDER_COLOUR; // (0.75, 0.75, 0.75, 1)

    // The box being edited; null when none.
    static FuiInputBox* s_pEditing;

    // A box with its label at (position, 0); one reference for the caller.
    // Without a font the box has no label and draws only its background.
    static FuiInputBox* Create(const Utils::String& name, const Math::Vector2& position, const Utils::Dim<float>& size,
                               const Utils::String& fontName, u32 nFontSize, const Math::ColourValue& fontColour,
                               const Utils::String& text, const Utils::String& placeHolder);
    FuiInputBox(const Utils::String& name, const Utils::Dim<float>& size);

    // Stores the text, shows it (masked when secure) or the place holder, and
    // fires callback 8; the current text again does nothing.
    void SetText(const Utils::String& text);
    const Utils::String& GetText() const { return m_TextValue; }
    // Starts or ends editing of this box; a box starting takes over from the one editing.
    void SetEditing(bool bOn);
    bool IsEditing() const { return m_bEditing; }

    Utils::String GetFontName() const;
    void SetFontName(const Utils::String& name);
    u32 GetFontSize() const;
    void SetFontSize(const u32& nSize);
    const Math::ColourValue& GetFontColor() const { return m_FontColour; }
    // Used from the next non-empty text on while the place holder shows.
    void SetFontColor(const Math::ColourValue& colour);

    // Plain stored values: nothing changes on screen until the text changes.
    const Utils::String& GetPlaceHolder() const { return m_PlaceHolder; }
    void SetPlaceHolder(const Utils::String& text) { m_PlaceHolder = text; }
    bool IsSecureTextEntry() const { return m_bSecure; }
    // The shown text is masked (or unmasked) at once: a secure box never shows its text.
    void SetSecureTextEntry(const bool& bSecure);
    u32 GetKeyboardType() const { return m_nKeyboardType; }
    void SetKeyboardType(const u32& nType) { m_nKeyboardType = nType; }
    u32 GetCapitalizationType() const { return m_nCapitalization; }
    void SetCapitalizationType(const u32& nType) { m_nCapitalization = nType; }
    // UTF-16 units the text entry accepts; 0: no limit.
    u32 GetMaxChars() const { return m_nMaxChars; }
    void SetMaxChars(const u32& nMax) { m_nMaxChars = nMax; }
    bool GetEndEditOnReturn() const { return m_bEndEditOnReturn; }
    void SetEndEditOnReturn(bool bEnd) { m_bEndEditOnReturn = bEnd; }

    // The string the label shows for a text: one "*" per UTF-8 byte when secure.
    static Utils::String MaskedText(const Utils::String& text);
    // Null when the font could not be made.
    TextLabel* GetLabel() const { return m_pLabel; }
    // What the label shows: the text (masked when secure), or the place holder.
    void RefreshLabel();

    // Starts editing; no touch-down callback.
    bool OnTouchBegan(MouseEventArgs* args) override;
    void OnResize() override;

protected:
    ~FuiInputBox() override;

private:
    Utils::String m_PlaceHolder;
    Utils::String m_TextValue;
    TextLabel* m_pLabel = nullptr; // owned through the node "text"
    Math::ColourValue m_FontColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f);
    bool m_bSecure = false;
    u32 m_nKeyboardType = 0;
    bool m_bEndEditOnReturn = true;
    bool m_bEditing = false;
    u32 m_nMaxChars = 0;
    u32 m_nCapitalization = 0;
};

} // namespace Core
