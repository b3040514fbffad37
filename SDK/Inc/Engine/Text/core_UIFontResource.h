#pragma once
// The font resource over FreeType: the platform font the entry names (a system
// font file, or a font file registered from the content), set to the pixel
// size, lays text out in lines and rasterises it.
#include <vector>

#include "Engine/Text/core_IFontResource.h"

namespace Core {

struct FontEntry;
class FontFace;
class TextLayout;

class UIFontResource : public IFontResource
{
public:
    // The entry's font data when it has some, else its platform name. A
    // platform name the platform does not know logs
    // "UIFontResource::UIFontResource: Font [%s] Not Found" and takes the system font.
    UIFontResource(const FontEntry& entry, u32 nPixelSize);

    Utils::Dim<int> MeasureText(const Utils::String& utf8, const Utils::Dim<int>& box) override;
    Rd::Texture* createTexture(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                               u32 nVerticalAlign) override;
    Rd::Texture* redrawTexture(Rd::Texture* kept, const Utils::String& utf8, const Utils::Dim<int>& box,
                               u32 nHorizontalAlign, u32 nVerticalAlign, Utils::Dim<int>& bitmapSize) override;

    const Utils::String& getPlatformName() const { return m_PlatformName; }
    // False when not even the system font could be opened (nothing is drawn).
    bool hasFace() const { return m_pFace != nullptr; }
    // The face at this size that draws the characters the font lacks (Chinese
    // in a Latin font): opened at first use; null when none is installed.
    FontFace* getFallbackFace();

    // The bitmap text draws into, in RGBA bytes with the top row first; empty
    // when there is nothing to draw. Outside limits (sides above 8192 or the
    // device's largest texture) it fails: false.
    bool renderPixels(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                      u32 nVerticalAlign, Utils::Dim<int>& bitmapSize, std::vector<u8>& rgba);

protected:
    ~UIFontResource() override;

private:
    // The text's coverage into m_Coverage, one byte a pixel of the bitmap;
    // false outside the limits renderPixels names.
    bool drawCoverage(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                      u32 nVerticalAlign, Utils::Dim<int>& bitmapSize);

    Utils::String m_PlatformName;
    FontFace* m_pFace; // owned; null when no font could be opened
    FontFace* m_pFallbackFace = nullptr; // owned
    bool m_bFallbackTried = false;
    u32 m_nPixels = 0;
    // Kept between texts so that drawing one allocates nothing once the
    // buffers have grown to it: the layout, the coverage, one glyph's bitmap
    // and the RGBA pixels uploaded.
    TextLayout* m_pLayout; // owned
    std::vector<u8> m_Coverage;
    std::vector<u8> m_GlyphBitmap;
    std::vector<u8> m_Pixels;
};

} // namespace Core
