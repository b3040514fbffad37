#pragma once
// One opened FreeType face, with the font file's bytes it reads from kept alive
// for as long as it lives (memory faces of registered font files).
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Tier0/Utils/util_Types.h"

namespace Utils {
class DataBlob;
}

namespace Core {

class FontFace
{
public:
    // Takes over the face and one reference of the bytes (null for file faces).
    FontFace(FT_Face face, Utils::DataBlob* keptData) : m_Face(face), m_pData(keptData) {}
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face get() const { return m_Face; }
    // False (logged) when the face cannot take the size.
    bool SetPixelSize(u32 nPixels);

private:
    FT_Face m_Face;
    Utils::DataBlob* m_pData;
};

} // namespace Core
