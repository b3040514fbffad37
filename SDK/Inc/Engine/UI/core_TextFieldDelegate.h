#pragma once
// The platform text entry: one object over SDL2's text input that edits the
// input box in FuiInputBox::s_pEditing. It keeps the field's whole text; each
// typed piece (SDL_TEXTINPUT), a backspace or a paste comes back to the box as
// the whole text through SetText. Return fires callback 7 on the box and ends
// the edit when the box says so; losing the window focus ends it too. Tests
// drive it through HandleEvent or the Insert/Backspace/Return calls.
#include "Tier0/Utils/util_String.h"

union SDL_Event;

namespace Core {

class FuiInputBox;

class TextFieldDelegate
{
public:
    // Keyboard kinds by the box's code; other codes give the default one.
    enum Keyboard : u32
    {
        KB_DEFAULT = 0,
        KB_NUMBER_AND_PUNCTUATION = 1,
        KB_NUMBER_PAD = 2,
        KB_URL = 3,
        KB_PHONE_PAD = 4,
        KB_EMAIL = 5,
        KB_ASCII = 6
    };

    // Made on first use (the engine root makes it at start-up).
    static TextFieldDelegate* sharedInstance();
    // Ends an edit in progress and frees the shared object (engine shutdown);
    // the next sharedInstance makes a fresh one.
    static void destroyInstance();

    // Whether the next beginEdit switches over from another box.
    void setMode(bool bSwitching) { m_bSwitching = bSwitching; }
    bool isSwitching() const { return m_bSwitching; }
    // Takes the editing box's text and settings and starts SDL text input over
    // the box's screen rectangle; nothing without an editing box.
    void beginEdit();
    // Stops text input; nothing when no edit runs.
    void endEdit();
    bool isEditing() const { return m_bEditing; }

    // Text input, Return, Backspace and focus loss; true when the event was used.
    bool HandleEvent(const SDL_Event& event);
    // The field's edits: a typed or pasted piece (refused whole when it would
    // pass the box's limit), the last character taken away, the return key, the
    // keyboard going away.
    bool InsertText(const Utils::String& piece);
    void Backspace();
    void PressReturn();
    void KeyboardHidden();

    const Utils::String& GetText() const { return m_Text; }
    // What the field was configured with (recorded: no system keyboard here).
    u32 GetKeyboard() const { return m_nKeyboard; }
    u32 GetCapitalization() const { return m_nCapitalization; }
    bool IsSecure() const { return m_bSecure; }

    // UTF-16 units of a UTF-8 text (4-byte sequences count 2).
    static u32 Utf16Length(const Utils::String& text);

private:
    TextFieldDelegate() = default;

    static TextFieldDelegate* s_pInstance;

    Utils::String m_Text;
    bool m_bSwitching = false;
    bool m_bEditing = false;
    bool m_bSecure = false;
    u32 m_nKeyboard = KB_DEFAULT;
    u32 m_nCapitalization = 0;
};

} // namespace Core
