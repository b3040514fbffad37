#include "Engine/UI/core_TextFieldDelegate.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_ViewMapping.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Utf8.h"

namespace Core {

namespace {

// SDL's text input needs a video subsystem; without one (tests, tools) the
// entry still keeps its text and talks to the box.
bool HasVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Between engine units and view points as the input view maps touches; the
// render context's own values when there is no input view.
ViewMapping CurrentMapping()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    if (root && root->pInputDevice) {
        if (const InputDelegate* const view = root->pInputDevice->GetImpl()->GetView())
            return view->GetMapping();
    }
    ViewMapping mapping;
    if (root && root->pDefaultRenderContext)
        mapping.TakeFrom(*root->pDefaultRenderContext);
    return mapping;
}

// The byte offset of a UTF-16 offset into the text; false past its end or
// between the two halves of a pair.
bool ByteOffset(const Utils::String& text, u32 nUnits, size_t& nByte)
{
    size_t nPos = 0;
    u32 nCounted = 0;
    while (nCounted < nUnits && nPos < text.size())
        nCounted += Utils::Utf16Units(Utils::NextUtf8Char(text.data(), text.size(), nPos));
    nByte = nPos;
    return nCounted == nUnits;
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

TextFieldDelegate::TextFieldDelegate()
{
    // The root view fills the screen.
    const Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    const double fWidth = info->IsLandscape() ? info->GetScreenLongSide() : info->GetScreenShortSide();
    m_ViewCentre = Utils::Point<double>(fWidth * 0.5, ScreenHeight() * 0.5);
    m_ViewPos = m_ViewCentre;
}

double TextFieldDelegate::ScreenHeight()
{
    const Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    return info->IsLandscape() ? info->GetScreenShortSide() : info->GetScreenLongSide();
}

u32 TextFieldDelegate::Utf16Length(const Utils::String& text)
{
    u32 nUnits = 0;
    size_t nPos = 0;
    while (nPos < text.size())
        nUnits += Utils::Utf16Units(Utils::NextUtf8Char(text.data(), text.size(), nPos));
    return nUnits;
}

void TextFieldDelegate::beginEdit()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box)
        return;
    m_bPresented = true;
    // The field holds characters only: malformed bytes show as U+FFFD.
    m_Text = Utils::CleanUtf8(box->GetText());
    m_bSecure = box->IsSecureTextEntry();
    const u32 nKeyboard = box->GetKeyboardType();
    m_nKeyboard = nKeyboard <= KB_ASCII ? nKeyboard : u32(KB_DEFAULT);
    const u32 nCapitalization = box->GetCapitalizationType();
    m_nCapitalization = nCapitalization <= 3 ? nCapitalization : 0;
    // Over the box at once: SDL places its input method's window there.
    LayFieldOverBox(*box);
    m_bFirstResponder = true;
    if (HasVideo())
        SDL_StartTextInput();
}

void TextFieldDelegate::endEdit()
{
    ResignFirstResponder();
    m_bFieldVisible = false;
    m_bPresented = false;
}

void TextFieldDelegate::ResignFirstResponder()
{
    if (!m_bFirstResponder)
        return;
    m_bFirstResponder = false;
    if (HasVideo())
        SDL_StopTextInput();
    KeyboardWasHidden();
}

void TextFieldDelegate::LayFieldOverBox(const FuiInputBox& box)
{
    const FuiRect& rect = box.GetScreenRect();
    if (!std::isfinite(rect.left) || !std::isfinite(rect.right) || !std::isfinite(rect.bottom) ||
        !std::isfinite(rect.top))
        return;
    const ViewMapping mapping = CurrentMapping();
    const double fToPoints = double(mapping.fViewportScale) / double(ViewMapping::ScreenScale());
    const Math::Vector2 centre = mapping.MapToUI((rect.left + rect.right) * 0.5f, (rect.bottom + rect.top) * 0.5f);
    const double fWidth = double(rect.right - rect.left) * fToPoints;
    double fHeight = double(rect.top - rect.bottom) * fToPoints;
    // A low box gets a field that is still easy to hit, centred on it.
    fHeight = std::max(fHeight, MIN_FIELD_HEIGHT);
    m_FieldFrame = Utils::Rect<double>(double(centre.x) - fWidth * 0.5, double(centre.y) - fHeight * 0.5, fWidth, fHeight);
    if (HasVideo()) {
        SDL_Rect area;
        area.x = int(std::lround(m_FieldFrame.x));
        area.y = int(std::lround(m_FieldFrame.y));
        area.w = int(std::lround(m_FieldFrame.width));
        area.h = int(std::lround(m_FieldFrame.height));
        SDL_SetTextInputRect(&area);
    }
}

void TextFieldDelegate::MoveViewTo(const Utils::Point<double>& centre, bool bAnimated)
{
    m_ViewCentre = centre;
    m_bLastMoveAnimated = bAnimated;
}

bool TextFieldDelegate::PlaceViewAbove(const FuiInputBox& box, const Utils::Dim<double>& keyboard, bool bAnimated)
{
    const double fKeyboardHeight = std::min(keyboard.width, keyboard.height);
    const double fScreenHeight = ScreenHeight();
    const double fBoxBottom = double(CurrentMapping().MapToUI(0.0f, box.GetScreenRect().bottom).y) + KEYBOARD_MARGIN;
    const double fRoom = fScreenHeight - fBoxBottom;
    if (!(fRoom < fKeyboardHeight))
        return false;
    const double fShift = std::trunc(fKeyboardHeight - fRoom);
    // The root view is never turned here, so the shift is always along its y.
    MoveViewTo(Utils::Point<double>(m_ViewPos.x, m_ViewPos.y - fShift), bAnimated);
    return true;
}

void TextFieldDelegate::KeyboardWasShown(const Utils::Dim<double>& keyboard)
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || m_bKeyboardShow)
        return;
    m_ViewPos = m_ViewCentre;
    PlaceViewAbove(*box, keyboard, !m_bSwitching);
    LayFieldOverBox(*box);
    m_bFieldVisible = true;
    m_bKeyboardShow = true;
}

void TextFieldDelegate::KeyboardFrameChanged(const Utils::Dim<double>& keyboard)
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bKeyboardShow)
        return;
    // From where the view stood before the keyboard; no cover: it stays.
    PlaceViewAbove(*box, keyboard, false);
    LayFieldOverBox(*box);
}

void TextFieldDelegate::KeyboardWasHidden()
{
    if (__PTR_GLOBAL->bRotating)
        return;
    m_bFieldVisible = false;
    m_bKeyboardShow = false;
    if (!m_bPresented)
        return;
    MoveViewTo(m_ViewPos, true);
    m_bPresented = false;
    if (FuiInputBox* const box = FuiInputBox::s_pEditing) {
        box->SetText(m_Text);
        box->SetEditing(false);
    }
}

bool TextFieldDelegate::ShouldChangeCharacters(u32 /*nStart*/, u32 nLength, const Utils::String& replacement) const
{
    const FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (replacement == "\n" || !box || box->GetMaxChars() == 0)
        return true;
    const u32 nReplacement = Utf16Length(replacement);
    if (nReplacement <= nLength)
        return true;
    // In 64 bits: a text near the 32-bit limit must not wrap into a small length.
    const u64 nAfter = u64(Utf16Length(m_Text)) - std::min<u64>(nLength, Utf16Length(m_Text)) + nReplacement;
    return nAfter <= box->GetMaxChars();
}

bool TextFieldDelegate::ReplaceCharacters(u32 nStart, u32 nLength, const Utils::String& replacement)
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bFirstResponder)
        return false;
    size_t nFirst = 0, nLast = 0;
    if (u64(nStart) + nLength > 0xFFFFFFFFu || !ByteOffset(m_Text, nStart, nFirst) ||
        !ByteOffset(m_Text, nStart + nLength, nLast)) {
        Utils::LogError("TextFieldDelegate: range [%u, +%u] is not on characters of a text of %u units", nStart,
                        nLength, Utf16Length(m_Text));
        return false;
    }
    const Utils::String clean = Utils::CleanUtf8(replacement);
    if (!ShouldChangeCharacters(nStart, nLength, clean))
        return false;
    m_Text.replace(nFirst, nLast - nFirst, clean);
    box->SetText(m_Text);
    return true;
}

bool TextFieldDelegate::InsertText(const Utils::String& piece)
{
    if (piece.empty())
        return false;
    return ReplaceCharacters(Utf16Length(m_Text), 0, piece);
}

void TextFieldDelegate::Backspace()
{
    // The whole last character goes, not one byte or one half of a pair of it.
    u32 nUnits = 0, nLastUnits = 0;
    size_t nPos = 0;
    while (nPos < m_Text.size()) {
        nLastUnits = Utils::Utf16Units(Utils::NextUtf8Char(m_Text.data(), m_Text.size(), nPos));
        nUnits += nLastUnits;
    }
    if (nUnits > 0)
        ReplaceCharacters(nUnits - nLastUnits, nLastUnits, Utils::String());
}

bool TextFieldDelegate::PressReturn()
{
    FuiInputBox* const box = FuiInputBox::s_pEditing;
    if (!box || !m_bFirstResponder)
        return false;
    if (FuiResponder* const responder = box->GetResponder())
        responder->FireCallback(FuiResponder::CB_RETURN_KEY, nullptr, 0);
    if (!box->GetEndEditOnReturn())
        return false;
    // The keyboard goes away, and with it the edit.
    ResignFirstResponder();
    return true;
}

bool TextFieldDelegate::HandleEvent(const SDL_Event& event)
{
    if (!m_bFirstResponder)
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
            KeyboardWasHidden();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace Core
