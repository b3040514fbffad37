#pragma once
// A picture drawn in text (".texsrc") and the texture file ("TEXF") made of a
// picture: what texmake reads and writes.
//
// Source lines ('#' starts a comment line, blank lines are skipped):
//   size W H                  picture size in pixels (1 to 1024 each)
//   colour C RRGGBBAA         the colour the character C stands for
//   premultiplied 0|1         whether the pixels carry premultiplied alpha (default 0)
//   row CCCC...               W characters, one line per pixel row, top row first
#include <cstdint>
#include <string>
#include <vector>

namespace TexMake {

const unsigned MAX_SIDE = 1024;

struct Picture
{
    unsigned width = 0;
    unsigned height = 0;
    bool bPremultiplied = false;
    std::vector<uint8_t> rgba; // width x height pixels, top row first

    const uint8_t* At(unsigned x, unsigned y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    uint8_t* At(unsigned x, unsigned y) { return &rgba[(size_t(y) * width + x) * 4]; }
};

// The picture of a text source; false with "FILE:LINE: reason" in error.
bool ReadTexSource(const std::string& path, Picture& picture, std::string& error);

// The texture file's bytes: a version-1 header and one raw RGBA image.
bool EncodeTexture(const Picture& picture, std::vector<unsigned char>& out, std::string& error);

} // namespace TexMake
