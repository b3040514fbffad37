#include "Engine/UI/core_TextFieldDelegate.h"

#include <SDL.h>

#include <cmath>

#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiResponder.h"

namespace Core {

namespace {

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0u) == 0x80u;
}

// SDL's text input needs a video subsystem; without one (tests, tools) the
// entry still keeps its text and talks to the box.
bool HasVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// The box's screen rectangle in window pixels (SDL's y grows downward).
void PlaceInputRect(const FuiInputBox& box)
{
    const FuiRect& rect = box.GetScreenRect();
    int nWindowHeight = 0;
    if (SDL_Window* const window = SDL_GetKeyboardFocus())
        SDL_GetWindowSize(window, nullptr, &nWindowHeight);
    const float fWidth = rect.right - rect.left, fHeight = rect.top - rect.bottom;
    if (!std::isfinite(fWidth) || !std::isfinite(fHeight) || !std::isfinite(rect.left) || !std::isfinite(rect.top))
        return;
    SDL_Rect area;
    area.x = int(rect.left);
    area.y = nWindowHeight > 0 ? nWindowHeight - int(rect.top) : 0;
    area.w = fWidth > 0.0f ? int(fWidth) : 0;
    area.h = fHeight > 0.0f ? int(fHeight) : 0;
    SDL_SetTextInputRect(&area);
}

} // namespace

TextFieldDelegate* TextFieldDelegate::s_pInstance = nullptr;

TextFieldDelegate* TextFieldDelegate::sharedInstance()
{
    if (!s_pInstance)
        s_pInstance = new TextFieldDelegate();
    return s_pInstance;
}

void TextFieldDelegate::destroyInstance()
{
    if (!s_pInstance)
        return;
    s_pInstance->endEdit();
    delete s_pInstance;
    s_pInstance = nullptr;
}

u32 TextFieldDelegate::Utf16Length(const Utils::String& text)
{
    u32 nUnits = 0;
    for (const char ch : text) {
        const unsigned char c = (unsigned char)ch;
        if (IsContinuationByte(c))
            continue;
        // Characters beyond the basic plane take a surrogate pair.
        nUnits += c >= 0xF0u ? 2u : 1u;
    }
    return nUnits;
}

void TextFieldDelegate::beginEdit()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box)
        return;
    m_Text = box->GetText();
    m_bSecure = box->IsSecureTextEntry();
    const u32 nKeyboard = box->GetKeyboardType();
    m_nKeyboard = nKeyboard <= KB_ASCII ? nKeyboard : u32(KB_DEFAULT);
    const u32 nCapitalization = box->GetCapitalizationType();
    m_nCapitalization = nCapitalization <= 3 ? nCapitalization : 0;
    m_bEditing = true;
    if (HasVideo()) {
        PlaceInputRect(*box);
        SDL_StartTextInput();
    }
}

void TextFieldDelegate::endEdit()
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    if (HasVideo())
        SDL_StopTextInput();
}

bool TextFieldDelegate::InsertText(const Utils::String& piece)
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bEditing || piece.empty())
        return false;
    const u32 nMax = box->GetMaxChars();
    if (nMax != 0 && piece != "\n" && Utf16Length(m_Text) + Utf16Length(piece) > nMax)
        return false;
    m_Text += piece;
    box->SetText(m_Text);
    return true;
}

void TextFieldDelegate::Backspace()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bEditing || m_Text.empty())
        return;
    // Takes the whole last character, not one byte of it.
    size_t nEnd = m_Text.size() - 1;
    while (nEnd > 0 && IsContinuationByte((unsigned char)m_Text[nEnd]))
        --nEnd;
    m_Text.erase(nEnd);
    box->SetText(m_Text);
}

void TextFieldDelegate::PressReturn()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bEditing)
        return;
    if (FuiResponder* const responder = box->GetResponder())
        responder->FireCallback(FuiResponder::CB_RETURN_KEY, nullptr, 0);
    if (box->GetEndEditOnReturn())
        KeyboardHidden();
}

void TextFieldDelegate::KeyboardHidden()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bEditing)
        return;
    box->SetText(m_Text);
    box->SetEditing(false);
}

bool TextFieldDelegate::HandleEvent(const SDL_Event& event)
{
    if (!m_bEditing)
        return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        InsertText(Utils::String(event.text.text));
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            PressReturn();
            return true;
        }
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            Backspace();
            return true;
        }
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            KeyboardHidden();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace Core
