#include <gtest/gtest.h>

#include "Engine/Text/core_CharMapLayout.h"

namespace {

TEST(CharMapLayout, KeepsCharactersInRangeUpToTheMaximumLength)
{
    // The digits in 10 columns and 1 row, at most 4 shown.
    const Core::CharMapGrid digits = Core::CharMapGrid::Make('0', '9', 10, 1, 4, 160, 16);
    struct Case
    {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"12345", "1234"},
        {"FPS 60", "60"},
        {"no digits", " "},
        {"", " "},
        {"9\xC3\xA9" "8", "98"}, // bytes above 0x7F are never in a range inside 0 to 127
    };
    Utils::String kept;
    for (const Case& c : cases) {
        Core::FilterCharMapText(digits, c.text, kept);
        EXPECT_EQ(c.kept, kept) << c.text;
    }
    const Core::CharMapGrid none = Core::CharMapGrid::Make('0', '9', 10, 1, 0, 160, 16);
    Core::FilterCharMapText(none, "123", kept);
    EXPECT_EQ(" ", kept);
}

TEST(CharMapLayout, CellsAndRowsCountedFromTheBottom)
{
    // 4 x 2 cells of 8 x 16 pixels over a 32 x 32 bitmap, from 'A'.
    const Core::CharMapGrid grid = Core::CharMapGrid::Make('A', 'H', 4, 2, 8, 32, 32);
    EXPECT_EQ(8, grid.m_nCellWidth);
    EXPECT_EQ(16, grid.m_nCellHeight);
    EXPECT_FLOAT_EQ(0.25f, grid.m_fCellU);
    EXPECT_FLOAT_EQ(0.5f, grid.m_fCellV);

    std::vector<Core::CharMapQuad> quads;
    Core::LayOutCharMap(grid, "AGB", quads);
    ASSERT_EQ(3u, quads.size());
    // 'A': column 0 of the bottom row.
    EXPECT_EQ(0.0f, quads[0].m_fLeft);
    EXPECT_EQ(8.0f, quads[0].m_fRight);
    EXPECT_EQ(0.0f, quads[0].m_fBottom);
    EXPECT_EQ(16.0f, quads[0].m_fTop);
    EXPECT_FLOAT_EQ(0.0f, quads[0].m_fU0);
    EXPECT_FLOAT_EQ(0.25f, quads[0].m_fU1);
    EXPECT_FLOAT_EQ(1.0f, quads[0].m_fVBottom);
    EXPECT_FLOAT_EQ(0.5f, quads[0].m_fVTop);
    // 'G' (glyph 6): column 2 of the second row from the bottom.
    EXPECT_EQ(8.0f, quads[1].m_fLeft);
    EXPECT_EQ(16.0f, quads[1].m_fRight);
    EXPECT_FLOAT_EQ(0.5f, quads[1].m_fU0);
    EXPECT_FLOAT_EQ(0.75f, quads[1].m_fU1);
    EXPECT_FLOAT_EQ(0.5f, quads[1].m_fVBottom);
    EXPECT_FLOAT_EQ(0.0f, quads[1].m_fVTop);
    EXPECT_TRUE(quads[1].m_bVisible);

    // Without columns or a texture nothing divides by zero.
    const Core::CharMapGrid empty = Core::CharMapGrid::Make('A', 'H', 0, 0, 8, 0, 0);
    Core::LayOutCharMap(empty, "C", quads);
    ASSERT_EQ(1u, quads.size());
    EXPECT_EQ(0.0f, quads[0].m_fRight);
    EXPECT_EQ(0.0f, quads[0].m_fU1);
}

TEST(CharMapLayout, CharactersWithoutAGlyphAreTransparentQuads)
{
    // A space outside the range would index the cell before the first glyph.
    const Core::CharMapGrid digits = Core::CharMapGrid::Make('0', '9', 10, 1, 4, 160, 16);
    Utils::String kept;
    Core::FilterCharMapText(digits, "none", kept);
    std::vector<Core::CharMapQuad> quads;
    Core::LayOutCharMap(digits, kept, quads);
    ASSERT_EQ(1u, quads.size());
    EXPECT_FALSE(quads[0].m_bVisible);
    EXPECT_EQ(16.0f, quads[0].m_fRight); // it still takes its cell
    EXPECT_EQ(0.0f, quads[0].m_fU0);
    EXPECT_EQ(0.0f, quads[0].m_fU1);

    // A range larger than the grid: the characters past its cells have no glyph.
    const Core::CharMapGrid small = Core::CharMapGrid::Make('0', '9', 4, 2, 10, 32, 32);
    Core::LayOutCharMap(small, "079", quads);
    ASSERT_EQ(3u, quads.size());
    EXPECT_TRUE(quads[0].m_bVisible);
    EXPECT_TRUE(quads[1].m_bVisible);
    EXPECT_FALSE(quads[2].m_bVisible);
}

} // namespace
