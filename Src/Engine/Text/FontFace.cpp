#include "FontFace.h"

#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

FontFace::~FontFace()
{
    FT_Done_Face(m_Face);
    Utils::SafeRelease(m_pData);
}

bool FontFace::SetPixelSize(u32 nPixels)
{
    const FT_Error error = FT_Set_Pixel_Sizes(m_Face, 0, nPixels);
    if (error != 0) {
        Utils::LogError("FontFace: [%s] cannot be set to %u pixels (FreeType error %d)",
                        m_Face->family_name ? m_Face->family_name : "?", nPixels, int(error));
        return false;
    }
    return true;
}

} // namespace Core
