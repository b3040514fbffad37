#pragma once
// The glyph grid of a character map (a bitmap of glyphs cut into columns and
// rows, one cell per character from the first to the last) and the quads a
// string lays out on it: one cell-sized quad per character, left to right from
// the origin. Glyph rows are counted from the bottom of the bitmap.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Core {

struct CharMapGrid
{
    CharMapGrid()
        : m_nFirst(0), m_nLast(0), m_nColumns(0), m_nRows(0), m_nCellWidth(0), m_nCellHeight(0), m_fCellU(0.0f),
          m_fCellV(0.0f), m_nMaxLength(0)
    {
    }

    // Cells from the texture's size: the side over the columns or rows (0 when
    // they are 0), and that as a fraction of the side (0 for an empty texture).
    static CharMapGrid Make(i8 first, i8 last, u32 columns, u32 rows, u32 maxLength, u32 textureWidth,
                            u32 textureHeight);

    i8 m_nFirst;        // first character, compared as a signed byte
    i8 m_nLast;         // last character, compared as a signed byte
    u32 m_nColumns;
    u32 m_nRows;
    i32 m_nCellWidth;   // pixels
    i32 m_nCellHeight;  // pixels
    float m_fCellU;     // cell width in texture coordinates
    float m_fCellV;     // cell height in texture coordinates
    u32 m_nMaxLength;   // characters shown at most
};

struct CharMapQuad
{
    float m_fLeft, m_fBottom, m_fRight, m_fTop; // local position, pixels
    float m_fU0, m_fU1;                         // left and right edge
    float m_fVBottom, m_fVTop;                  // bottom and top edge
    // False when the grid has no glyph for the character (a space outside the
    // range, or a cell beyond the grid's rows): the quad is drawn transparent.
    bool m_bVisible;
};

// The characters of the text inside the range, in order, stopping at the
// maximum length; nothing kept gives " " (kept even when the space lies
// outside the range).
void FilterCharMapText(const CharMapGrid& grid, const Utils::String& text, Utils::String& kept);

// One quad per kept character; the caller keeps the vector to spare allocations.
void LayOutCharMap(const CharMapGrid& grid, const Utils::String& kept, std::vector<CharMapQuad>& quads);

} // namespace Core
