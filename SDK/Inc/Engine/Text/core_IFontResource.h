#pragma once
// Measures and draws text in one font at one pixel size. Shared by every font
// of that name and size.
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class Texture;
}

namespace Core {

class IFontResource : public Utils::RefCount
{
public:
    IFontResource(const Utils::String& name, u32 nPixelSize) : m_nSize(nPixelSize), m_Name(name) {}

    // The wrapped text's width and height in whole pixels. A box side of 0 or
    // less is unbounded; text wraps at spaces within the box width.
    virtual Utils::Dim<int> MeasureText(const Utils::String& utf8, const Utils::Dim<int>& box) = 0;
    // The text drawn white into a premultiplied RGBA texture with alpha equal
    // to coverage, one reference for the caller. Horizontal alignment 0 left,
    // 1 centre, other right; vertical 0 top, 1 centre, other bottom. The
    // bitmap is the box side where it is positive and larger than the text,
    // else the text's. Nothing to draw: the shared 1 x 1 transparent texture.
    virtual Rd::Texture* createTexture(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                                       u32 nVerticalAlign) = 0;
    // The same drawing, into `kept` when its bitmap fits there: a texture
    // that an earlier call gave and only the caller holds (never the shared
    // empty one), drawn again at its top-left corner with the rest cleared,
    // so a text that changes often costs no new texture. Else as
    // createTexture. One reference for the caller either way; bitmapSize is
    // the part of the texture the bitmap covers.
    virtual Rd::Texture* redrawTexture(Rd::Texture* kept, const Utils::String& utf8, const Utils::Dim<int>& box,
                                       u32 nHorizontalAlign, u32 nVerticalAlign, Utils::Dim<int>& bitmapSize) = 0;

    u32 getSize() const { return m_nSize; }
    const Utils::String& getName() const { return m_Name; }

protected:
    ~IFontResource() override = default;

private:
    u32 m_nSize;          // pixels as asked for; 0 draws at 16
    Utils::String m_Name; // engine font name
};

} // namespace Core
