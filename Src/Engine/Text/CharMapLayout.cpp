#include "Engine/Text/core_CharMapLayout.h"

namespace Core {

CharMapGrid CharMapGrid::Make(i8 first, i8 last, u32 columns, u32 rows, u32 maxLength, u32 textureWidth,
                              u32 textureHeight)
{
    CharMapGrid grid;
    grid.m_nFirst = first;
    grid.m_nLast = last;
    grid.m_nColumns = columns;
    grid.m_nRows = rows;
    grid.m_nMaxLength = maxLength;
    grid.m_nCellWidth = columns ? i32(textureWidth / columns) : 0;
    grid.m_nCellHeight = rows ? i32(textureHeight / rows) : 0;
    grid.m_fCellU = textureWidth ? float(grid.m_nCellWidth) / float(textureWidth) : 0.0f;
    grid.m_fCellV = textureHeight ? float(grid.m_nCellHeight) / float(textureHeight) : 0.0f;
    return grid;
}

void FilterCharMapText(const CharMapGrid& grid, const Utils::String& text, Utils::String& kept)
{
    kept.clear();
    for (const char c : text) {
        if (kept.size() >= grid.m_nMaxLength)
            break;
        const i8 code = i8(c);
        if (code >= grid.m_nFirst && code <= grid.m_nLast)
            kept.push_back(c);
    }
    if (kept.empty())
        kept = " ";
}

void LayOutCharMap(const CharMapGrid& grid, const Utils::String& kept, std::vector<CharMapQuad>& quads)
{
    quads.resize(kept.size());
    const float cellWidth = float(grid.m_nCellWidth);
    const float cellHeight = float(grid.m_nCellHeight);
    const i64 cells = i64(grid.m_nColumns) * i64(grid.m_nRows);
    for (size_t i = 0; i < kept.size(); ++i) {
        CharMapQuad& quad = quads[i];
        quad.m_fLeft = float(i) * cellWidth;
        quad.m_fRight = float(i + 1) * cellWidth;
        quad.m_fBottom = 0.0f;
        quad.m_fTop = cellHeight;
        const i64 glyph = i64(i8(kept[i])) - i64(grid.m_nFirst);
        // Without a glyph the quad keeps its place but samples nothing.
        quad.m_bVisible = glyph >= 0 && (cells == 0 || glyph < cells);
        if (!quad.m_bVisible) {
            quad.m_fU0 = quad.m_fU1 = quad.m_fVBottom = quad.m_fVTop = 0.0f;
            continue;
        }
        const i64 column = grid.m_nColumns ? glyph % grid.m_nColumns : glyph;
        const i64 row = grid.m_nColumns ? glyph / grid.m_nColumns : 0;
        quad.m_fU0 = float(column) * grid.m_fCellU;
        quad.m_fU1 = float(column + 1) * grid.m_fCellU;
        quad.m_fVBottom = 1.0f - float(row) * grid.m_fCellV;
        quad.m_fVTop = 1.0f - float(row + 1) * grid.m_fCellV;
    }
}

} // namespace Core
