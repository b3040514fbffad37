#include "Engine/Text/core_UIFontResource.h"

#include <algorithm>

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
    : IFontResource(entry.m_Name, nPixelSize), m_PlatformName(entry.m_PlatformName), m_pFace(nullptr)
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
    TextLayout layout;
    layout.Build(m_pFace->get(), utf8, BoxWidth26_6(box), &fallback);
    return layout.GetPixelSize();
}

bool UIFontResource::renderPixels(const Utils::String& utf8, const Utils::Dim<int>& box, u32 nHorizontalAlign,
                                  u32 nVerticalAlign, Utils::Dim<int>& bitmapSize, std::vector<u8>& rgba)
{
    rgba.clear();
    bitmapSize = Utils::Dim<int>();
    if (!m_pFace) {
        Utils::Log("_calculateStringSize font is null");
        return true;
    }
    FT_Face const face = m_pFace->get();
    ResourceFallback fallback(*this);
    TextLayout layout;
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

    std::vector<u8> coverage(size_t(width * height), 0);
    const i64 width26_6 = width * 64;
    const std::vector<TextLayout::Glyph>& glyphs = layout.GetGlyphs();
    const std::vector<TextLayout::Line>& lines = layout.GetLines();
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
            if (FT_Load_Glyph(glyphFace, glyphs[g].nIndex, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = glyphFace->glyph;
            BlendCoverage(slot->bitmap, wholeX + slot->bitmap_left, baseline - slot->bitmap_top, width, height,
                          coverage);
        }
    }
    FT_Set_Transform(face, nullptr, nullptr);
    if (m_pFallbackFace)
        FT_Set_Transform(m_pFallbackFace->get(), nullptr, nullptr);

    // White text, premultiplied: every channel is the coverage.
    rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i)
        std::fill_n(rgba.data() + i * 4, 4, coverage[i]);
    bitmapSize = Utils::Dim<int>(int(width), int(height));
    return true;
}

Rd::Texture* UIFontResource::createTexture(const Utils::String& utf8, const Utils::Dim<int>& box,
                                           u32 nHorizontalAlign, u32 nVerticalAlign)
{
    FontManager* const manager = FontManager::getInstance();
    Utils::Dim<int> size;
    std::vector<u8> rgba;
    if (!renderPixels(utf8, box, nHorizontalAlign, nVerticalAlign, size, rgba)) {
        Utils::LogError("UIFontResource::createTexture: CGBitmapContextCreate Failed FontName [%s] FontSize [%d] String[%s]",
                        getName().c_str(), int(getSize()), utf8.c_str());
        return manager->GetEmptyTexture();
    }
    if (rgba.empty())
        return manager->GetEmptyTexture();
    Rd::RenderDevice* const device = RenderDevice();
    Base::Resource* const resource =
        device ? device->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE) : nullptr;
    Rd::Texture* texture = dynamic_cast<Rd::Texture*>(resource);
    if (!texture) {
        Utils::LogError("UIFontResource::createTexture: no render device to make the texture of [%s]", utf8.c_str());
        if (resource)
            resource->Release();
        return manager->GetEmptyTexture();
    }
    if (texture->CreateFromMemory(rgba.data(), u32(size.width), u32(size.height), ImageLib::Image::PIXEL_RGBA8, 1) !=
        0) {
        texture->Release();
        return manager->GetEmptyTexture();
    }
    return texture;
}

} // namespace Core
