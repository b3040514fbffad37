#pragma once
// Read-back pixels are RGBA bytes packed little-endian (red in the low byte);
// these compare them channel by channel within a tolerance and spell them out
// for failure messages.
#include <cstdlib>
#include <string>

namespace TestSupport {

// Alpha below 0: the alpha channel is not compared.
inline bool PixelNear(unsigned pixel, int r, int g, int b, int a, int tolerance)
{
    const int got[4] = {int(pixel & 0xFF), int((pixel >> 8) & 0xFF), int((pixel >> 16) & 0xFF), int(pixel >> 24)};
    const int want[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        if ((i < 3 || a >= 0) && std::abs(got[i] - want[i]) > tolerance)
            return false;
    return true;
}

inline std::string PixelRgb(unsigned pixel)
{
    return std::to_string(pixel & 0xFF) + "," + std::to_string((pixel >> 8) & 0xFF) + "," +
           std::to_string((pixel >> 16) & 0xFF);
}

inline std::string PixelRgba(unsigned pixel)
{
    return PixelRgb(pixel) + "," + std::to_string(pixel >> 24);
}

} // namespace TestSupport
