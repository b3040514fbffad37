#pragma once
// What the program last drew, read back as the player's screen shows it: the
// presented frame saved as a picture in the documents folder and decoded, so
// a test looks at pixels, not at the scene's bookkeeping. Places are given in
// window units (1024 x 768, y up, as the window files place controls) or in
// the stage's world units through its camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Level/core_TiledMap.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TempFolders.h"

namespace ShippedGame {

struct Rgb
{
    int r = 0, g = 0, b = 0;

    // Relative luminance, 0 (black) to 1 (white).
    float Luminance() const { return (0.2126f * r + 0.7152f * g + 0.0722f * b) / 255.0f; }
    // The largest difference of one channel.
    int DistanceTo(const Rgb& o) const
    {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    std::string Text() const
    {
        return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
    }
};

// WCAG relative luminance of a screen pixel (sRGB channels linearised).
inline float RelativeLuminance(const Rgb& pixel)
{
    const auto linear = [](int c) {
        const float f = float(c) / 255.0f;
        return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(pixel.r) + 0.7152f * linear(pixel.g) + 0.0722f * linear(pixel.b);
}

// How far apart two pixels read, 1 (alike) to 21 (black on white).
inline float ContrastRatio(const Rgb& a, const Rgb& b)
{
    const float fA = RelativeLuminance(a), fB = RelativeLuminance(b);
    return (std::max(fA, fB) + 0.05f) / (std::min(fA, fB) + 0.05f);
}

// A rectangle of whole pixels, rows counted from the top.
struct PixelRect
{
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom just past
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class ScreenPixels
{
public:
    // The frame the program presented last.
    bool Grab()
    {
        Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
        // A frame that reached no pixels would be read as the picture.
        EXPECT_EQ(1u, context ? context->GetDrawnFrameInterval() : 1u) << "the test draws only some frames";
        if (!context || context->SaveScreenshot(0, "probe.png") != 0)
            return false;
        m_Rgba.clear();
        return TestSupport::DecodePngRgba(TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/probe.png"),
                                          m_nWidth, m_nHeight, m_Rgba) &&
               m_nWidth > 0 && m_nHeight > 0;
    }

    // The frame the program presented last, as a picture of its own.
    static ScreenPixels Presented()
    {
        ScreenPixels picture;
        EXPECT_TRUE(picture.Grab()) << "the frame could not be read back";
        return picture;
    }

    // The surface of a headless view as last drawn, read straight from GL:
    // the same pixels as Grab() without a picture file between.
    bool GrabView(const Rd::GraphicsProtocal* view)
    {
        const std::vector<u8> rows = GLRd::ReadViewPixels(view);
        const Utils::Dim<double> size = view ? view->getSurfaceSize() : Utils::Dim<double>();
        m_nWidth = unsigned(size.width);
        m_nHeight = unsigned(size.height);
        if (rows.empty() || rows.size() != size_t(m_nWidth) * m_nHeight * 4)
            return false;
        // GL hands the bottom row first; rows here run from the top.
        const size_t stride = size_t(m_nWidth) * 4;
        m_Rgba.resize(rows.size());
        for (unsigned row = 0; row < m_nHeight; ++row)
            std::copy(rows.begin() + long(row * stride), rows.begin() + long((row + 1) * stride),
                      m_Rgba.begin() + long((m_nHeight - 1 - row) * stride));
        return true;
    }

    // Alike to the last byte.
    bool operator==(const ScreenPixels& other) const
    {
        return m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight && m_Rgba == other.m_Rgba;
    }

    int Width() const { return int(m_nWidth); }
    int Height() const { return int(m_nHeight); }

    // The pixel at the column and the row from the top (clamped to the picture).
    Rgb At(int x, int row) const
    {
        x = std::min(std::max(x, 0), Width() - 1);
        row = std::min(std::max(row, 0), Height() - 1);
        const unsigned char* const p = &m_Rgba[(size_t(row) * m_nWidth + size_t(x)) * 4];
        return Rgb{p[0], p[1], p[2]};
    }
    // The pixel at a window point (y up).
    Rgb AtWindow(float x, float y) const { return At(int(std::floor(x)), Height() - 1 - int(std::floor(y))); }

    // The window entity's drawn rectangle in pixels (its world rectangle, window units, y up).
    PixelRect RectOf(Core::Entity* entity) const
    {
        PixelRect rect;
        if (!entity)
            return rect;
        const Utils::URect<float> world = entity->getWorldRect();
        rect.left = int(std::floor(world.left));
        rect.right = int(std::ceil(world.right));
        rect.top = Height() - int(std::ceil(world.bottom));
        rect.bottom = Height() - int(std::floor(world.top));
        return rect;
    }

    // The lightest and darkest luminance inside the rectangle.
    std::pair<float, float> LuminanceRange(const PixelRect& rect) const
    {
        float fLow = 1.0f, fHigh = 0.0f;
        for (int row = rect.top; row < rect.bottom; ++row)
            for (int x = rect.left; x < rect.right; ++x) {
                const float f = At(x, row).Luminance();
                fLow = std::min(fLow, f);
                fHigh = std::max(fHigh, f);
            }
        return {fLow, fHigh};
    }

    // Where a world point of the stage (scene units) lands on the screen, as
    // (column, row from the top).
    static std::pair<int, int> ScreenOfWorld(Core::TiledMap* map, const Math::Vector3& world, int nWidth, int nHeight)
    {
        Core::Camera* const camera = map ? map->getCamera() : nullptr;
        if (!camera)
            return {-1, -1};
        const Math::Vector3 ndc = camera->getProjectionMatrix() * (camera->getViewMatrix() * world);
        return {int((ndc.x + 1.0f) * 0.5f * float(nWidth)), int((1.0f - ndc.y) * 0.5f * float(nHeight))};
    }
    Rgb AtWorld(Core::TiledMap* map, const Math::Vector3& world) const
    {
        const std::pair<int, int> at = ScreenOfWorld(map, world, Width(), Height());
        return At(at.first, at.second);
    }

private:
    unsigned m_nWidth = 0, m_nHeight = 0;
    TestSupport::Bytes m_Rgba;
};

} // namespace ShippedGame
