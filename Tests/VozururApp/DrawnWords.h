#pragma once
// The words of a window as the screen shows them, read from pixels: the frame
// is drawn again and again while time stands still, once as it is, once with
// some of its text labels hidden and once with them in another colour. From
// the last two, how much of each pixel a label's glyphs cover (its ink),
// whatever lies behind; from the first two, what lies behind the ink. So the
// contrast of a word is measured on the drawn window, not guessed from the
// colours in its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Math/util_Random.h"

#include "ScreenPixels.h"
#include "WindowDrawing.h"

namespace GameApp {

using ShippedGame::PixelRect;
using ShippedGame::Rgb;
using ShippedGame::ScreenPixels;

// The least contrast of a word with what is drawn behind it.
const float LEAST_WORD_CONTRAST = 3.0f;

// Time stands still while it lives: frames draw the scene as it is, so two
// frames differ only by what the test changed between them. What draws from
// the program's random generator every frame whatever the time (a shake)
// draws the same numbers in each, and the generator is left as it was found.
class StillTime
{
public:
    StillTime()
        : m_fSavedScale(Core::Root::getInstance()->fTimeScale), m_SavedRandom(Utils::Random::Generator())
    {
        Core::Root::getInstance()->fTimeScale = 0.0f;
    }
    ~StillTime()
    {
        Core::Root::getInstance()->fTimeScale = m_fSavedScale;
        Utils::Random::Generator() = m_SavedRandom;
    }
    StillTime(const StillTime&) = delete;
    StillTime& operator=(const StillTime&) = delete;

    // A frame drawn and read back.
    ScreenPixels Picture(const std::function<ScreenPixels()>& draw) const
    {
        Utils::Random::Generator() = m_SavedRandom;
        ScreenPixels picture = draw();
        EXPECT_GT(picture.Width(), 0) << "the frame could not be read back";
        return picture;
    }

private:
    const float m_fSavedScale;
    const Utils::MTRand m_SavedRandom;
};

// A text label of the window that draws a text: its node, the label and the
// pixels its rectangle covers (clipped to what its holders let through).
struct WindowWord
{
    Core::Node* node = nullptr;
    Core::TextLabel* label = nullptr;
    PixelRect rect;

    std::string Text() const { return label ? std::string(label->getShownText().c_str()) : std::string(); }
};

inline PixelRect PixelsOf(const Area& area, int nScreenHeight)
{
    PixelRect rect;
    rect.left = int(std::floor(area.left));
    rect.right = int(std::ceil(area.right));
    rect.top = nScreenHeight - int(std::ceil(area.top));
    rect.bottom = nScreenHeight - int(std::floor(area.bottom));
    return rect;
}

// The labels the window draws that show a text, in drawing order.
inline std::vector<WindowWord> WordsOf(Core::FuiWindow* window, int nScreenHeight)
{
    std::vector<WindowWord> words;
    const WindowDrawing drawing(window);
    for (const WindowDrawing::Piece& piece : drawing.pieces()) {
        Core::TextLabel* const label = dynamic_cast<Core::TextLabel*>(piece.node->getAttachedObject());
        if (!label || piece.alpha <= SEE_THROUGH ||
            label->getShownText().find_first_not_of(" ") == Utils::String::npos)
            continue;
        words.push_back(WindowWord{piece.node, label, PixelsOf(piece.area, nScreenHeight)});
    }
    return words;
}

// What one word reads as against what is behind it.
struct WordReading
{
    std::string name;        // its node's name
    std::string text;        // what it shows
    size_t nInk = 0;         // pixels its glyphs cover for the most part
    float fContrast = 0.0f;  // the tenth lowest in a hundred of its ink pixels
    Rgb darkest, lightest;   // the ground behind its ink, darkest and lightest
};

// Draws a frame and reads it back: the fixture's way of running its frames
// and of reading its screen.
typedef std::function<ScreenPixels()> DrawFrame;

// Labels whose rectangles do not touch, so each pixel of a glyph belongs to
// one of them: the words split into such groups, in order.
inline std::vector<std::vector<size_t>> ApartGroups(const std::vector<WindowWord>& words)
{
    std::vector<std::vector<size_t>> groups;
    const auto touch = [](const PixelRect& a, const PixelRect& b) {
        return a.left - 2 < b.right && b.left - 2 < a.right && a.top - 2 < b.bottom && b.top - 2 < a.bottom;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        bool bPlaced = false;
        for (std::vector<size_t>& group : groups) {
            const bool bApart = std::none_of(group.begin(), group.end(),
                                             [&](size_t j) { return touch(words[i].rect, words[j].rect); });
            if (bApart) {
                group.push_back(i);
                bPlaced = true;
                break;
            }
        }
        if (!bPlaced)
            groups.push_back({i});
    }
    return groups;
}

// The pixels that differ between two pictures of one size: how many, and
// where ("none", or the rectangle that holds them).
struct MovedPixels
{
    int nCount = 0;
    PixelRect where{1 << 30, 1 << 30, -1, -1};

    std::string Text() const
    {
        return nCount == 0 ? std::string("none")
                           : std::to_string(nCount) + " pixels in columns " + std::to_string(where.left) + "-" +
                                 std::to_string(where.right - 1) + ", rows " + std::to_string(where.top) + "-" +
                                 std::to_string(where.bottom - 1);
    }
};

// Counted inside the rectangle (the whole picture by default), where a
// channel moves by nLeast or more.
inline MovedPixels PixelsMoved(const ScreenPixels& one, const ScreenPixels& other, int nLeast = 1,
                               PixelRect inside = PixelRect{0, 0, 1 << 30, 1 << 30})
{
    MovedPixels moved;
    const int nBottom = std::min({one.Height(), other.Height(), inside.bottom});
    const int nRight = std::min({one.Width(), other.Width(), inside.right});
    for (int y = std::max(0, inside.top); y < nBottom; ++y)
        for (int x = std::max(0, inside.left); x < nRight; ++x)
            if (one.At(x, y).DistanceTo(other.At(x, y)) >= nLeast) {
                ++moved.nCount;
                moved.where.left = std::min(moved.where.left, x);
                moved.where.top = std::min(moved.where.top, y);
                moved.where.right = std::max(moved.where.right, x + 1);
                moved.where.bottom = std::max(moved.where.bottom, y + 1);
            }
    return moved;
}

// Frames run until what the window started (a fade, a move) has come to rest:
// two frames drawn with time standing still are alike. False when that never
// came within a few seconds of play.
inline bool SettleStill(const DrawFrame& draw)
{
    for (int nTry = 0; nTry < 40; ++nTry) {
        {
            const StillTime still;
            const ScreenPixels first = still.Picture(draw);
            if (first == still.Picture(draw))
                return true;
        }
        for (int i = 0; i < 5; ++i)
            draw();
    }
    return false;
}

// The label's colour with each channel moved as far as it can go.
inline Math::ColourValue FarColour(const Math::ColourValue& own)
{
    Math::ColourValue far = own;
    far.r = own.r > 0.5f ? 0.0f : 1.0f;
    far.g = own.g > 0.5f ? 0.0f : 1.0f;
    far.b = own.b > 0.5f ? 0.0f : 1.0f;
    return far;
}

// One word from three pictures: as shown, without it (bare) and with its
// colour moved to the far one (recoloured).
inline WordReading ReadWord(const WindowWord& word, const Math::ColourValue& own, const ScreenPixels& shown,
                            const ScreenPixels& bare, const ScreenPixels& recoloured)
{
    WordReading reading;
    reading.name = NameOf(word.node);
    reading.text = word.Text();
    // The channel that moved most tells the share of a pixel the glyphs cover.
    const Math::ColourValue far = FarColour(own);
    const float fMoves[3] = {std::fabs(own.r - far.r), std::fabs(own.g - far.g), std::fabs(own.b - far.b)};
    const int nChannel = int(std::max_element(fMoves, fMoves + 3) - fMoves);
    const auto channel = [nChannel](const Rgb& p) { return nChannel == 0 ? p.r : nChannel == 1 ? p.g : p.b; };
    struct Pixel
    {
        int x, y;
        float fCover;
    };
    std::vector<Pixel> covered;
    float fMost = 0.0f;
    for (int y = std::max(0, word.rect.top - 1); y < std::min(shown.Height(), word.rect.bottom + 1); ++y)
        for (int x = std::max(0, word.rect.left - 1); x < std::min(shown.Width(), word.rect.right + 1); ++x) {
            const float fCover =
                std::fabs(float(channel(shown.At(x, y)) - channel(recoloured.At(x, y)))) / (255.0f * fMoves[nChannel]);
            if (fCover > 0.02f) {
                covered.push_back(Pixel{x, y, fCover});
                fMost = std::max(fMost, fCover);
            }
        }
    // The ink: pixels covered at least half as much as the most covered one;
    // each is read as the label's colour would draw it there whole.
    std::vector<float> ratios;
    float fDarkest = 2.0f, fLightest = -1.0f;
    for (const Pixel& p : covered) {
        if (p.fCover < 0.5f * fMost)
            continue;
        const Rgb ground = bare.At(p.x, p.y), drawn = shown.At(p.x, p.y);
        const float fWhole = fMost / p.fCover;
        const auto whole = [fWhole](int g, int d) {
            return std::min(255, std::max(0, int(std::lround(float(g) + float(d - g) * fWhole))));
        };
        const Rgb ink{whole(ground.r, drawn.r), whole(ground.g, drawn.g), whole(ground.b, drawn.b)};
        ratios.push_back(ShippedGame::ContrastRatio(ink, ground));
        const float fGround = ShippedGame::RelativeLuminance(ground);
        if (fGround < fDarkest) {
            fDarkest = fGround;
            reading.darkest = ground;
        }
        if (fGround > fLightest) {
            fLightest = fGround;
            reading.lightest = ground;
        }
    }
    reading.nInk = ratios.size();
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        reading.fContrast = ratios[ratios.size() / 10];
    }
    return reading;
}

// Every word of the window against what is drawn behind it. The frame as it
// is must draw the same twice, or nothing can be read (a failure says so).
inline std::vector<WordReading> ReadWords(Core::FuiWindow* window, const DrawFrame& draw)
{
    EXPECT_TRUE(SettleStill(draw)) << "the window never holds still";
    const StillTime still;
    const ScreenPixels shown = still.Picture(draw);
    std::vector<WordReading> readings;
    if (shown.Width() == 0)
        return readings;
    const std::vector<WindowWord> words = WordsOf(window, shown.Height());
    readings.resize(words.size());
    for (const std::vector<size_t>& group : ApartGroups(words)) {
        for (const size_t i : group)
            words[i].label->setVisible(false);
        const ScreenPixels bare = still.Picture(draw);
        std::vector<Math::ColourValue> own(words.size());
        for (const size_t i : group) {
            words[i].label->setVisible(true);
            own[i] = words[i].label->getColor();
            words[i].label->setColor(FarColour(own[i]));
        }
        const ScreenPixels recoloured = still.Picture(draw);
        for (const size_t i : group) {
            words[i].label->setColor(own[i]);
            readings[i] = ReadWord(words[i], own[i], shown, bare, recoloured);
        }
    }
    // Everything put back draws the frame it drew at first.
    const MovedPixels moved = PixelsMoved(shown, still.Picture(draw));
    EXPECT_EQ(0, moved.nCount) << "pixels changed while time stood still (" << moved.Text()
                               << "): the readings cannot be trusted";
    return readings;
}

} // namespace GameApp
