#include "TextLayout.h"

#include <algorithm>

#include FT_ADVANCES_H

#include "Tier0/Utils/util_Utf8.h"

namespace Core {

namespace {

bool IsLineBreak(char32_t c)
{
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Spaces a line may break at (no-break spaces are not among them).
bool IsBreakingSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

i64 Advance(FT_Face face, FT_UInt glyph)
{
    FT_Fixed advance = 0; // 16.16 without hinting
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING, &advance) != 0)
        return 0;
    return (i64(advance) + 512) / 1024;
}

i64 Kerning(FT_Face face, FT_UInt left, FT_UInt right)
{
    if (!FT_HAS_KERNING(face) || left == 0 || right == 0)
        return 0;
    FT_Vector delta = {0, 0};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNFITTED, &delta) != 0)
        return 0;
    return i64(delta.x);
}

i64 CeilPixels(i64 value26_6)
{
    return value26_6 <= 0 ? 0 : (value26_6 + 63) / 64;
}

} // namespace

void TextLayout::DecodeUtf8(const Utils::String& utf8, std::vector<char32_t>& out)
{
    out.clear();
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n)
        out.push_back(Utils::NextUtf8Char(utf8.data(), n, i));
}

void TextLayout::Build(FT_Face face, const Utils::String& utf8, i64 boxWidth, FallbackFaceSource* fallback)
{
    m_pFallback = fallback;
    m_Glyphs.clear();
    m_Lines.clear();
    m_MaxWidth = 0;
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_Ascender = std::max<i64>(0, metrics.ascender);
    m_LineHeight = std::max<i64>(metrics.height, i64(metrics.ascender) - i64(metrics.descender));
    DecodeUtf8(utf8, m_CodePoints);
    const size_t n = m_CodePoints.size();
    size_t nBegin = 0;
    while (nBegin < n) {
        size_t nEnd = nBegin;
        while (nEnd < n && !IsLineBreak(m_CodePoints[nEnd]))
            ++nEnd;
        LayOutParagraph(face, nBegin, nEnd, boxWidth);
        nBegin = nEnd;
        if (nBegin < n) {
            // "\r\n" is one break
            if (m_CodePoints[nBegin] == '\r' && nBegin + 1 < n && m_CodePoints[nBegin + 1] == '\n')
                ++nBegin;
            ++nBegin;
        }
    }
    for (const Line& line : m_Lines)
        m_MaxWidth = std::max(m_MaxWidth, line.width);
}

FT_Face TextLayout::FaceFor(FT_Face face, char32_t c, FT_UInt& glyph)
{
    glyph = FT_Get_Char_Index(face, c);
    if (glyph != 0 || !m_pFallback || c < 0x20)
        return face;
    FT_Face const other = m_pFallback->GetFallbackFace();
    const FT_UInt otherGlyph = other ? FT_Get_Char_Index(other, c) : 0;
    if (otherGlyph == 0)
        return face;
    glyph = otherGlyph;
    return other;
}

void TextLayout::LayOutParagraph(FT_Face face, size_t nBegin, size_t nEnd, i64 boxWidth)
{
    const bool bounded = boxWidth > 0;
    size_t i = nBegin;
    for (;;) {
        Line line = {m_Glyphs.size(), 0, 0};
        i64 pen = 0;
        i64 contentEnd = 0; // pen after the last glyph that is no space
        FT_UInt previous = 0;
        FT_Face previousFace = nullptr;
        bool seenContent = false;
        bool afterSpace = false;
        // The last run of spaces after some content: where a wrap goes.
        size_t nGlyphsAtSpace = 0;
        i64 widthAtSpace = 0;
        size_t nResume = 0;
        bool haveSpace = false;
        bool wrapped = false;
        for (; i < nEnd; ++i) {
            const char32_t c = m_CodePoints[i];
            const bool space = IsBreakingSpace(c);
            FT_UInt glyph = 0;
            FT_Face const glyphFace = FaceFor(face, c == '\t' ? char32_t(' ') : c, glyph);
            const i64 advance = Advance(glyphFace, glyph);
            const i64 x = pen + (glyphFace == previousFace ? Kerning(glyphFace, previous, glyph) : 0);
            if (!space && bounded && x + advance > boxWidth && m_Glyphs.size() > line.nFirstGlyph) {
                if (haveSpace) {
                    m_Glyphs.resize(nGlyphsAtSpace);
                    contentEnd = widthAtSpace;
                    i = nResume;
                }
                wrapped = true;
                break;
            }
            if (space && seenContent) {
                if (!afterSpace) {
                    nGlyphsAtSpace = m_Glyphs.size();
                    widthAtSpace = contentEnd;
                    haveSpace = true;
                }
                nResume = i + 1;
            }
            afterSpace = space;
            m_Glyphs.push_back(Glyph{glyphFace, glyph, x});
            pen = x + advance;
            previous = glyph;
            previousFace = glyphFace;
            if (!space) {
                contentEnd = pen;
                seenContent = true;
            }
        }
        line.nGlyphCount = m_Glyphs.size() - line.nFirstGlyph;
        line.width = std::max<i64>(0, contentEnd);
        m_Lines.push_back(line);
        if (!wrapped)
            return;
    }
}

Utils::Dim<int> TextLayout::GetPixelSize() const
{
    const i64 width = CeilPixels(m_MaxWidth);
    const i64 height = CeilPixels(m_LineHeight * i64(m_Lines.size()));
    const i64 limit = 0x7FFFFFFF;
    return Utils::Dim<int>(int(std::min(width, limit)), int(std::min(height, limit)));
}

} // namespace Core
