#include "Engine/Text/core_UIFontResource.h"

#include <algorithm>

#include <ft2build.h>
#include FT_OUTLINE_H

#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_FontEntry.h"
#include "Engine/Text/core_FontManager.h"
#include "FontFace.h"
#include "PlatformFonts.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TextLayout.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

constexpr u32 DEFAULT_PIXEL_SIZE = 16;
// Beyond this FreeType's outlines and our bitmaps stop being sensible.
constexpr u32 MAX_PIXEL_SIZE = 4096;
constexpr i64 MAX_BITMAP_SIDE = 8192;
constexpr i64 UNBOUNDED = 2147483647;

Rd::RenderDevice* RenderDevice()
{
    return __PTR_GLOBAL->pRoot ? __PTR_GLOBAL->pRoot->pRenderDevice : nullptr;
}

i64 MaxBitmapSide()
{
    Rd::RenderDevice* const device = RenderDevice();
    const i64 deviceLimit = device ? i64(device->GetDeviceInfo().m_nMaxTextureSize) : 0;
    return deviceLimit > 0 ? std::min(deviceLimit, MAX_BITMAP_SIDE) : MAX_BITMAP_SIDE;
}

// The box width in 26.6; a side that is not positive is unbounded.
i64 BoxWidth26_6(const Utils::Dim<int>& box)
{
    return (box.width > 0 ? i64(box.width) : UNBOUNDED) * 64;
}

// Glyph coverage composited over what is there (a + b - ab).
void BlendCoverage(const FT_Bitmap& bitmap, i64 left, i64 top, i64 width, i64 height, std::vector<u8>& coverage)
{
    const i64 rows = i64(bitmap.rows);
    const i64 columns = i64(bitmap.width);
    const i64 pitch = i64(bitmap.pitch);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!bitmap.buffer || (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY))
        return;
    for (i64 row = 0; row < rows; ++row) {
        const i64 y = top + row;
        if (y < 0 || y >= height)
            continue;
        const u8* const source = pitch >= 0 ? bitmap.buffer + row * pitch : bitmap.buffer + (rows - 1 - row) * -pitch;
        u8* const target = coverage.data() + y * width;
        for (i64 column = 0; column < columns; ++column) {
            const i64 x = left + column;
            if (x < 0 || x >= width)
                continue;
            const u32 a = mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1) * 255u : source[column];
            const u32 b = target[x];
            target[x] = u8(a + b - (a * b + 127) / 255);
        }
    }
}

// The glyph at index rendered as FT_LOAD_RENDER renders it, but into the kept
// buffer: FreeType allocates the slot's own bitmap anew on every render.
// Loading presets the bitmap's size and place, so the outline only has to be
// moved into it. Outlines with overlapping contours (FreeType oversamples
// those) and glyphs that are no outline take FreeType's own rendering. Null:
// nothing to draw.
const FT_Bitmap* RenderGlyph(FT_Face face, FT_UInt index, std::vector<u8>& buffer, FT_Bitmap& target)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0)
        return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || (slot->outline.flags & FT_OUTLINE_OVERLAP) != 0)
        return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 ? &slot->bitmap : nullptr;
    const FT_Bitmap& preset = slot->bitmap;
    const i64 left = slot->bitmap_left, top = slot->bitmap_top;
    const i64 rows = i64(preset.rows), pitch = i64(preset.pitch);
    // FreeType refuses a bitmap reaching this far.
    if (left < -0x8000 || left + i64(preset.width) > 0x7FFF || top > 0x7FFF || top - rows < -0x8000)
        return nullptr;
    if (rows == 0 || pitch <= 0 || preset.pixel_mode != FT_PIXEL_MODE_GRAY)
        return nullptr;
    // Room to spare: the same glyph at another fraction of a pixel is a column wider.
    const size_t bytes = size_t(rows * pitch);
    if (buffer.capacity() < bytes)
        buffer.reserve(bytes * 2);
    buffer.assign(bytes, 0);
    target = preset;
    target.buffer = buffer.data();
    FT_Outline_Translate(&slot->outline, FT_Pos(-left * 64), FT_Pos((rows - top) * 64));
    return FT_Outline_Get_Bitmap(slot->library, &slot->outline, &target) == 0 ? &target : nullptr;
}

// A texture of the pixels, one reference; null (logged when there is no device) when none can be made.
Rd::Texture* NewTexture(const u8* pixels, u32 width, u32 height, const Utils::String& utf8)
{
    Rd::RenderDevice* const device = RenderDevice();
    Base::Resource* const resource =
        device ? device->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE) : nullptr;
    Rd::Texture* const texture = dynamic_cast<Rd::Texture*>(resource);
    if (!texture) {
        Utils::LogError("UIFontResource::createTexture: no render device to make the texture of [%s]", utf8.c_str());
        if (resource)
            resource->Release();
        return nullptr;
    }
    if (texture->CreateFromMemory(pixels, width, height, ImageLib::Image::PIXEL_RGBA8, 1) != 0) {
        texture->Release();
        return nullptr;
    }
    return texture;
}

class ResourceFallback final : public FallbackFaceSource
{
public:
    explicit ResourceFallback(UIFontResource& resource) : m_Resource(resource) {}
    FT_Face GetFallbackFace() override
    {
        FontFace* const face = m_Resource.getFallbackFace();
        return face ? face->get() : nullptr;
    }

private:
    UIFontResource& m_Resource;
};

} // namespace

UIFontResource::UIFontResource(const FontEntry& entry, u32 nPixelSize)
    : IFontResource(entry.m_Name, nPixelSize), m_PlatformName(entry.m_PlatformName), m_pFace(nullptr),
      m_pLayout(new TextLayout())
{
    PlatformFonts& platform = FontManager::getInstance()->GetPlatformFonts();
    // A font file of the content is read from the bytes its entry keeps.
    m_pFace = entry.m_pData ? platform.OpenMemoryFace(entry.m_pData) : nullptr;
    if (!m_pFace)
        m_pFace = platform.Open(m_PlatformName);
    if (!m_pFace) {
        Utils::Log("UIFontResource::UIFontResource: Font [%s] Not Found", m_PlatformName.c_str());
        m_pFace = platform.OpenSystemFont();
    }
    u32 nPixels = nPixelSize == 0 ? DEFAULT_PIXEL_SIZE : nPixelSize;
    if (nPixels > MAX_PIXEL_SIZE) {
        Utils::LogError("UIFontResource: [%s] at %u pixels is drawn at %u", getName().c_str(), nPixels, MAX_PIXEL_SIZE);
        nPixels = MAX_PIXEL_SIZE;
    }
    if (m_pFace && !m_pFace->SetPixelSize(nPixels)) {
        delete m_pFace;
        m_pFace = nullptr;
    }
    m_nPixels = nPixels;
}

UIFontResource::~UIFontResource()
{
    delete m_pLayout;
    delete m_pFallbackFace;
    delete m_pFace;
}

FontFace* UIFontResource::getFallbackFace()
{
    if (m_bFallbackTried)
        return m_pFallbackFace;
    m_bFallbackTried = true;
    m_pFallbackFace = FontManager::getInstance()->GetPlatformFonts().OpenFallbackFont();
    if (m_pFallbackFace && !m_pFallbackFace->SetPixelSize(m_nPixels)) {
        delete m_pFallbackFace;
        m_pFallbackFace = nullptr;
    }
    return m_pFallbackFace;
}

Utils::Dim<int> UIFontResource::MeasureText(const Utils::String& utf8, const Utils::Dim<int>& box)
{
    if (!m_pFace) {
        Utils::Log("_calculateStringSize font is null");
        return Utils::Dim<int>();
    }
    ResourceFallback fallback(*this);
    m_pLayout->Build(m_pFace->get(), utf8, BoxWidth26_6(box), &fallback);
    return m_pLayout->GetPixelSize();
}

bool UIFontResource::renderPixels(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                                  u32 nVerticalAlign, Utils::Dim<int>& bitmapSize, std::vector<u8>& rgba)
{
    rgba.clear();
    if (!drawCoverage(utf8, box, nHorizontalAlign, nVerticalAlign, bitmapSize))
        return false;
    // White text, premultiplied: every channel is the coverage.
    const size_t count = size_t(bitmapSize.width) * size_t(bitmapSize.height);
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i)
        std::fill_n(rgba.data() + i * 4, 4, m_Coverage[i]);
    return true;
}

bool UIFontResource::drawCoverage(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                                  u32 nVerticalAlign, Utils::Dim<int>& bitmapSize)
{
    bitmapSize = Utils::Dim<int>();
    if (!m_pFace) {
        Utils::Log("_calculateStringSize font is null");
        return true;
    }
    FT_Face const face = m_pFace->get();
    ResourceFallback fallback(*this);
    TextLayout& layout = *m_pLayout;
    layout.Build(face, utf8, BoxWidth26_6(box), &fallback);
    const Utils::Dim<int> text = layout.GetPixelSize();
    // Nothing to draw: no bitmap, however large the box.
    if (text.width == 0 || text.height == 0)
        return true;

    i64 verticalOffset = 0;
    if (nVerticalAlign != 0 && box.height > text.height)
        verticalOffset = nVerticalAlign == 1 ? (i64(box.height) - text.height) / 2 : i64(box.height) - text.height;
    const i64 width = box.width > 0 && box.width > text.width ? box.width : text.width;
    const i64 height = box.height > 0 && box.height > text.height ? box.height : text.height;
    if (width == 0 || height == 0)
        return true;
    const i64 limit = MaxBitmapSide();
    if (width > limit || height > limit)
        return false;

    m_Coverage.assign(size_t(width * height), 0);
    const i64 width26_6 = width * 64;
    const std::vector<TextLayout::Glyph>& glyphs = layout.GetGlyphs();
    const std::vector<TextLayout::Line>& lines = layout.GetLines();
    FT_Bitmap target;
    for (size_t k = 0; k < lines.size(); ++k) {
        const TextLayout::Line& line = lines[k];
        i64 lineX = 0;
        if (nHorizontalAlign == 1)
            lineX = (width26_6 - line.width) / 2;
        else if (nHorizontalAlign != 0)
            lineX = width26_6 - line.width;
        const i64 baseline = verticalOffset + (layout.GetAscender() + i64(k) * layout.GetLineHeight() + 32) / 64;
        for (size_t g = line.nFirstGlyph; g < line.nFirstGlyph + line.nGlyphCount; ++g) {
            const i64 penX = lineX + glyphs[g].x;
            const i64 wholeX = penX >= 0 ? penX / 64 : -((-penX + 63) / 64);
            FT_Vector fraction = {FT_Pos(penX - wholeX * 64), 0};
            FT_Face const glyphFace = glyphs[g].face;
            FT_Set_Transform(glyphFace, nullptr, &fraction);
            const FT_Bitmap* const bitmap = RenderGlyph(glyphFace, glyphs[g].nIndex, m_GlyphBitmap, target);
            if (!bitmap)
                continue;
            const FT_GlyphSlot slot = glyphFace->glyph;
            BlendCoverage(*bitmap, wholeX + slot->bitmap_left, baseline - slot->bitmap_top, width, height,
                          m_Coverage);
        }
    }
    FT_Set_Transform(face, nullptr, nullptr);
    if (m_pFallbackFace)
        FT_Set_Transform(m_pFallbackFace->get(), nullptr, nullptr);
    bitmapSize = Utils::Dim<int>(int(width), int(height));
    return true;
}

Rd::Texture* UIFontResource::createTexture(const Utils::String& utf8, const Utils::Dim<int>& box,
                                           u32 nHorizontalAlign, u32 nVerticalAlign)
{
    Utils::Dim<int> size;
    return redrawTexture(nullptr, utf8, box, nHorizontalAlign, nVerticalAlign, size);
}

Rd::Texture* UIFontResource::redrawTexture(Rd::Texture* kept, const Utils::String& utf8, const Utils::Dim<int>& box,
                                           u32 nHorizontalAlign, u32 nVerticalAlign, Utils::Dim<int>& bitmapSize)
{
    FontManager* const manager = FontManager::getInstance();
    Utils::Dim<int> size;
    const bool drawn = drawCoverage(utf8, box, nHorizontalAlign, nVerticalAlign, size);
    Rd::Texture* texture = nullptr;
    if (!drawn) {
        Utils::LogError("UIFontResource::createTexture: CGBitmapContextCreate Failed FontName [%s] FontSize [%d] String[%s]",
                        getName().c_str(), int(getSize()), utf8.c_str());
    } else if (size.width > 0 && size.height > 0) {
        const u32 width = u32(size.width), height = u32(size.height);
        // A kept texture takes the bitmap when it is large enough. The column
        // and row after the bitmap repeat its edge, so filtering there samples
        // what a texture of the bitmap's size clamps to; the rest is cleared.
        const bool fits = kept && kept->GetSurfaceFormat() == Rd::SFMT_RGBA8U && width <= kept->GetWidth() &&
                          height <= kept->GetHeight();
        const u32 rowLength = fits ? kept->GetWidth() : width;
        const u32 rowCount = fits ? kept->GetHeight() : height;
        const u32 edgeWidth = std::min(width + 1, rowLength), edgeHeight = std::min(height + 1, rowCount);
        m_Pixels.assign(size_t(rowLength) * rowCount * 4, 0);
        // White text, premultiplied: every channel is the coverage.
        for (u32 y = 0; y < edgeHeight; ++y) {
            const u8* const source = m_Coverage.data() + size_t(std::min(y, height - 1)) * width;
            u8* const target = m_Pixels.data() + size_t(y) * rowLength * 4;
            for (u32 x = 0; x < edgeWidth; ++x)
                std::fill_n(target + size_t(x) * 4, 4, source[std::min(x, width - 1)]);
        }
        if (fits) {
            const Utils::URect<int> whole(0, 0, int(rowLength), int(rowCount));
            if (kept->UpdateRegion(0, m_Pixels.data(), &whole) == 0) {
                kept->AddRef();
                bitmapSize = size;
                return kept;
            }
        }
        texture = NewTexture(m_Pixels.data(), width, height, utf8);
    }
    if (!texture)
        texture = manager->GetEmptyTexture();
    bitmapSize = texture ? Utils::Dim<int>(int(texture->GetWidth()), int(texture->GetHeight())) : Utils::Dim<int>();
    return texture;
}

} // namespace Core
