#pragma once
// Lays UTF-8 text out in lines with one face at its current size (characters
// the face lacks come from a fallback face when one is given): glyph
// advances and kerning in 26.6 fixed point (no hinting, so positions keep their
// fractions), line breaks at "\n", "\r\n", "\r" and U+2028/U+2029, and word
// wrapping inside a box width: a line breaks at the last space after which
// the next word no longer fits; a word wider than the box breaks between
// characters. Spaces at the end of a line take no room.
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

// Hands out the face that draws what the text's own face lacks (Chinese in a
// Latin face); opened only when a text first needs it. Null: none.
class FallbackFaceSource
{
public:
    virtual FT_Face GetFallbackFace() = 0;

protected:
    ~FallbackFaceSource() = default;
};

class TextLayout
{
public:
    struct Glyph
    {
        FT_Face face;   // the text's face or the fallback
        FT_UInt nIndex; // glyph index in that face
        i64 x;          // pen position from the line's start, 26.6
    };
    struct Line
    {
        size_t nFirstGlyph;
        size_t nGlyphCount;
        i64 width; // 26.6, trailing spaces left out
    };

    // boxWidth in 26.6; 0 or less is unbounded.
    void Build(FT_Face face, const Utils::String& utf8, i64 boxWidth, FallbackFaceSource* fallback = nullptr);

    // Width of the widest line and height of all lines, rounded up to pixels.
    Utils::Dim<int> GetPixelSize() const;

    const std::vector<Glyph>& GetGlyphs() const { return m_Glyphs; }
    const std::vector<Line>& GetLines() const { return m_Lines; }
    i64 GetLineHeight() const { return m_LineHeight; } // 26.6
    i64 GetAscender() const { return m_Ascender; }     // 26.6, from a line's top to its baseline
    i64 GetMaxWidth() const { return m_MaxWidth; }     // 26.6

    // Code points of UTF-8 text; malformed bytes become U+FFFD each.
    static void DecodeUtf8(const Utils::String& utf8, std::vector<char32_t>& out);

private:
    void LayOutParagraph(FT_Face face, size_t nBegin, size_t nEnd, i64 boxWidth);
    // The face and glyph that draw the character: the text's face when it has
    // the glyph, else the fallback's when that has it, else the missing glyph.
    FT_Face FaceFor(FT_Face face, char32_t c, FT_UInt& glyph);

    FallbackFaceSource* m_pFallback = nullptr;

    std::vector<char32_t> m_CodePoints;
    std::vector<Glyph> m_Glyphs;
    std::vector<Line> m_Lines;
    i64 m_LineHeight = 0;
    i64 m_Ascender = 0;
    i64 m_MaxWidth = 0;
};

} // namespace Core
