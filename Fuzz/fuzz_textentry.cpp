// LINK: Engine
// The text entry's UTF-16 counting and edits over arbitrary, also malformed,
// UTF-8. The first byte is the box's limit (0 to 15 units, 0 none); then a
// script of operations, each a kind byte followed by its arguments:
//   0 insert: length n, n bytes            1 replace: start, length, n, n bytes
//   2 backspace    3 return key            4 the box's text: n, n bytes, then a new edit
// After each one the field holds well-formed UTF-8, an edit it took shows in
// the box, one it refused changed nothing, one that made the text longer kept
// it within the limit, and counting any bytes gives what counting their
// cleaned form gives.
#include "FuzzSupport.h"

#include <string>

#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "Tier0/Utils/util_Utf8.h"

namespace {

using Core::TextFieldDelegate;

void Fail(const char* what)
{
    fprintf(stderr, "text entry: %s\n", what);
    abort();
}

// The input's bytes, read front to back; zero past the end.
class Script
{
public:
    Script(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
    bool AtEnd() const { return m_nPos >= m_nSize; }
    unsigned Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    std::string Piece()
    {
        const size_t n = std::min<size_t>(Byte(), m_nSize - std::min(m_nPos, m_nSize));
        const std::string piece(reinterpret_cast<const char*>(m_pData) + m_nPos, n);
        m_nPos += n;
        return piece;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

void CheckCounting(const std::string& bytes)
{
    if (TextFieldDelegate::Utf16Length(bytes) != TextFieldDelegate::Utf16Length(Utils::CleanUtf8(bytes)))
        Fail("a malformed piece does not count as its replacement");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    Core::Root::getInstance(); // the engine's classes
    Script script(data, size);
    const u32 nLimit = script.Byte() % 16;
    Core::FuiInputBox* const box = new Core::FuiInputBox(Utils::String("box"), Utils::Dim<float>(100.0f, 20.0f));
    box->SetMaxChars(nLimit);
    box->SetEndEditOnReturn(true);
    box->SetEditing(true);
    TextFieldDelegate* const entry = TextFieldDelegate::sharedInstance();

    while (!script.AtEnd()) {
        const std::string before = entry->GetText();
        const u32 nBefore = TextFieldDelegate::Utf16Length(before);
        std::string piece;
        bool bTaken = false;
        const unsigned nKind = script.Byte() % 5;
        switch (nKind) {
        case 0:
            piece = script.Piece();
            bTaken = entry->InsertText(piece);
            break;
        case 1: {
            const u32 nStart = script.Byte();
            const u32 nLength = script.Byte();
            piece = script.Piece();
            bTaken = entry->ReplaceCharacters(nStart, nLength, piece);
            break;
        }
        case 2:
            entry->Backspace();
            break;
        case 3:
            entry->PressReturn();
            break;
        default:
            box->SetEditing(false);
            box->SetText(script.Piece());
            box->SetEditing(true);
            break;
        }
        CheckCounting(piece);
        const std::string& text = entry->GetText();
        if (Utils::CleanUtf8(text) != text)
            Fail("the field holds malformed UTF-8");
        if (bTaken && box->GetText() != text)
            Fail("the box does not show the field's text");
        const u32 nAfter = TextFieldDelegate::Utf16Length(text);
        if (bTaken && nLimit != 0 && nAfter > nBefore && nAfter > nLimit && piece != "\n")
            Fail("a change passed the limit");
        if (nKind <= 1 && !bTaken && text != before)
            Fail("a refused change changed the text");
    }
    box->Release();
    TextFieldDelegate::Destroy();
    return 0;
}
