#pragma once
// Reading UTF-8 one character at a time. Text from outside (typed, pasted,
// loaded) may be malformed: every malformed piece reads as one U+FFFD, so a
// walk over any bytes ends and never reads past them.
#include <cstddef>
#include <string>

namespace Utils {

constexpr char32_t UTF8_REPLACEMENT = 0xFFFD;

// The character starting at byte nPos of text[0, nSize) (nPos < nSize); nPos
// moves past it. A bad lead byte is one byte; a sequence cut short takes its
// lead and the continuation bytes present; an overlong form, a surrogate or a
// value above U+10FFFF takes its whole length. Each reads as UTF8_REPLACEMENT.
char32_t NextUtf8Char(const char* text, size_t nSize, size_t& nPos);

// UTF-16 code units of a character: 2 beyond the basic plane, else 1.
constexpr unsigned Utf16Units(char32_t c)
{
    return c >= 0x10000 ? 2u : 1u;
}

// Appends the character's UTF-8 bytes; a value no character has appends U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// The text with each malformed piece replaced by U+FFFD: always valid UTF-8.
std::string CleanUtf8(const std::string& text);

} // namespace Utils
