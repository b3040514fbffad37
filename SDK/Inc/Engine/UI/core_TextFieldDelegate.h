#pragma once
// The platform text entry: one hidden text field over SDL2's text input that
// stands in for the input box in FuiInputBox::s_pEditing. It keeps the
// field's whole text; each typed piece (SDL_TEXTINPUT), a backspace or a paste
// comes back to the box as the whole text through SetText. Return fires
// callback 7 on the box and ends the edit when the box says so; losing the
// window focus ends it too. Lengths count UTF-16 units, as the box's limit does.
//
// A keyboard on the screen (reported through KeyboardWasShown and the like;
// Linux desktops have none, a shell or a test that has one reports it) covers
// the lower part of the screen: when it would cover the box and a margin
// below it, the root view slides up, and the field is laid over the box.
// Tests drive it through HandleEvent or the calls below.
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_Rect.h"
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

    // Points kept free between the box's lower edge and the keyboard.
    static constexpr double KEYBOARD_MARGIN = 70.0;
    // The field is at least this high (points), centred on a lower box.
    static constexpr double MIN_FIELD_HEIGHT = 24.0;
    // Seconds the root view takes to slide ("MoveView", ease-in).
    static constexpr double VIEW_MOVE_SECONDS = 0.3;

    // Engine start-up and shutdown: make the shared object, and end an edit
    // in progress and free it.
    static void Create() { sharedInstance(); }
    static void Destroy() { destroyInstance(); }
    // Made on first use.
    static TextFieldDelegate* sharedInstance();
    // The next sharedInstance makes a fresh one.
    static void destroyInstance();

    // Whether the next beginEdit switches over from another box (the view
    // then jumps instead of sliding).
    void setMode(bool bSwitching) { m_bSwitching = bSwitching; }
    bool isSwitching() const { return m_bSwitching; }
    // Takes the editing box's text and settings, lays the field over the box
    // and starts SDL text input there; nothing without an editing box.
    void beginEdit();
    // The field lets go of the keyboard (which goes away) and leaves the view.
    void endEdit();
    // The field has the keyboard.
    bool isEditing() const { return m_bFirstResponder; }
    // The field is in the view for an edit.
    bool isPresented() const { return m_bPresented; }

    // The keyboard, in points: shown with its final size (the smaller side is
    // its height), resized, gone. Shown and resized are ignored without an
    // editing box; gone is ignored while the interface rotates.
    void KeyboardWasShown(const Utils::Dim<double>& keyboard);
    void KeyboardFrameChanged(const Utils::Dim<double>& keyboard);
    void KeyboardWasHidden();
    bool IsKeyboardShown() const { return m_bKeyboardShow; }

    // Text input, Return, Backspace and focus loss; true when the event was used.
    bool HandleEvent(const SDL_Event& event);
    // Whether the field takes a replacement of the characters
    // [nStart, nStart + nLength) (UTF-16 units): a newline, a replacement no
    // longer than the range, any change without an editing box or without a
    // limit; else only when the text stays within the box's limit.
    bool ShouldChangeCharacters(u32 nStart, u32 nLength, const Utils::String& replacement) const;
    // Replaces the characters when the field takes it (malformed UTF-8 in the
    // replacement becomes U+FFFD) and writes the text into the box. False,
    // with a message, for a range outside the text or inside one character.
    bool ReplaceCharacters(u32 nStart, u32 nLength, const Utils::String& replacement);
    // A typed or pasted piece at the end of the text (refused whole when it
    // would pass the limit).
    bool InsertText(const Utils::String& piece);
    // Takes the last character away.
    void Backspace();
    // The return key: callback 7 on the box, and the keyboard goes away when
    // the box closes on return (true); false without a box or when it stays.
    bool PressReturn();

    const Utils::String& GetText() const { return m_Text; }
    // What the field was configured with (recorded: no system keyboard here).
    u32 GetKeyboard() const { return m_nKeyboard; }
    u32 GetCapitalization() const { return m_nCapitalization; }
    bool IsSecure() const { return m_bSecure; }
    // The field in view points (top left corner and size), and whether it shows.
    const Utils::Rect<double>& GetFieldFrame() const { return m_FieldFrame; }
    bool IsFieldVisible() const { return m_bFieldVisible; }
    // The root view's centre in points (y down), and whether its last move slid.
    const Utils::Point<double>& GetViewCentre() const { return m_ViewCentre; }
    bool WasLastViewMoveAnimated() const { return m_bLastMoveAnimated; }

    // UTF-16 units of a UTF-8 text (characters beyond the basic plane count
    // 2; each malformed piece counts 1, as its U+FFFD would).
    static u32 Utf16Length(const Utils::String& text);

private:
    TextFieldDelegate();

    // The screen's height in points as the interface stands.
    static double ScreenHeight();
    // Slides the root view up from where it stood before the keyboard when the
    // keyboard would cover the box and its margin; false when it would not.
    bool PlaceViewAbove(const FuiInputBox& box, const Utils::Dim<double>& keyboard, bool bAnimated);
    void LayFieldOverBox(const FuiInputBox& box);
    void MoveViewTo(const Utils::Point<double>& centre, bool bAnimated);
    // The keyboard leaves the field: it goes away at once (no on-screen one here).
    void ResignFirstResponder();

    static TextFieldDelegate* s_pInstance;

    Utils::String m_Text;
    bool m_bPresented = false;      // the field is in the view for an edit
    bool m_bKeyboardShow = false;   // the keyboard is up and the view placed for it
    Utils::Point<double> m_ViewPos; // the root view's centre before it slid
    bool m_bSwitching = false;      // the edit took over from another box
    bool m_bFirstResponder = false; // the field has the keyboard (SDL text input runs)
    bool m_bFieldVisible = false;
    Utils::Rect<double> m_FieldFrame = Utils::Rect<double>(0.0, 0.0, 100.0, 30.0);
    Utils::Point<double> m_ViewCentre;
    bool m_bLastMoveAnimated = false;
    bool m_bSecure = false;
    u32 m_nKeyboard = KB_DEFAULT;
    u32 m_nCapitalization = 0;
};

} // namespace Core
