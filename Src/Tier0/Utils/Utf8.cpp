#include "Tier0/Utils/util_Utf8.h"

namespace Utils {

char32_t NextUtf8Char(const char* text, size_t nSize, size_t& nPos)
{
    const unsigned char lead = (unsigned char)text[nPos];
    if (lead < 0x80) {
        ++nPos;
        return lead;
    }
    size_t nFollow;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        nFollow = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        nFollow = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        nFollow = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++nPos;
        return UTF8_REPLACEMENT;
    }
    size_t nTaken = 0;
    while (nTaken < nFollow && nPos + 1 + nTaken < nSize &&
           ((unsigned char)text[nPos + 1 + nTaken] & 0xC0) == 0x80) {
        c = (c << 6) | ((unsigned char)text[nPos + 1 + nTaken] & 0x3F);
        ++nTaken;
    }
    nPos += 1 + nTaken;
    if (nTaken < nFollow)
        return UTF8_REPLACEMENT;
    const bool bValid = c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    return bValid ? c : UTF8_REPLACEMENT;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = UTF8_REPLACEMENT;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string CleanUtf8(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    size_t nPos = 0;
    while (nPos < text.size())
        AppendUtf8(clean, NextUtf8Char(text.data(), text.size(), nPos));
    return clean;
}

} // namespace Utils
