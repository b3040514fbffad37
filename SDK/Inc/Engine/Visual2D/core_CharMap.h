#pragma once
// Text from a bitmap of glyphs cut into a grid (the frame-rate overlay): one
// cell-sized quad per character, left to right from the origin, glyph rows
// counted from the bottom of the bitmap. A character with no glyph (a space
// outside the range) keeps its place as a transparent quad. "Core.CharMap".
#include <vector>

#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Text/core_CharMapLayout.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class CharMap : public Simple2D
{
public:
    // A char map over the image file (a texture, or a named atlas image) with
    // room for maxLength characters, showing " "; null when the length is 0 or
    // the image cannot be had.
    static CharMap* create(const Utils::String& imageFile, i8 first, i8 last, u32 columns, u32 rows, u32 maxLength);

    // Keeps the characters inside the range, up to the maximum length (" " when
    // none is kept), and lays one quad out for each.
    void setString(const Utils::String& text);
    // The characters shown.
    const Utils::String& getString() const { return m_Text; }

    const Utils::String& getImageFile() const { return m_ImageFile; }
    const CharMapGrid& getGrid() const { return m_Grid; }

protected:
    CharMap();
    ~CharMap() override = default;

private:
    Utils::String m_ImageFile;
    CharMapGrid m_Grid;                // range, grid, cell sizes, maximum length
    Utils::String m_Text;
    Utils::String m_Filtered;          // kept to spare allocations
    std::vector<CharMapQuad> m_Quads;  // kept to spare allocations
};

} // namespace Core
