// texmake: writes a "TEXF" texture file (one raw RGBA image) from a picture
// drawn in text, so the small images the engine ships live as readable sources.
//
//   texmake SOURCE.texsrc OUTPUT.tex [SOURCE OUTPUT]...   (pairs in turn; status 1 if any failed)
//
// Source lines ('#' starts a comment line, blank lines are skipped):
//   size W H                  picture size in pixels (1 to 1024 each)
//   colour C RRGGBBAA         the colour the character C stands for
//   premultiplied 0|1         whether the pixels carry premultiplied alpha (default 0)
//   row CCCC...               W characters, one line per pixel row, top row first
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "ToolPairs.h"

namespace {

const unsigned TEXF_VERSION_1 = 0x100001;
const unsigned TEXF_V1_HEADER = 60;
const unsigned MAX_SIDE = 1024;

int Fail(const std::string& source, int line, const std::string& reason)
{
    std::fprintf(stderr, "texmake: %s:%d: %s\n", source.c_str(), line, reason.c_str());
    return 1;
}

void PutU32(std::vector<unsigned char>& out, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)((value >> (8 * i)) & 0xFF));
}

int MakeTexture(const std::string& source, const char* output)
{
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "texmake: cannot read [%s]\n", source.c_str());
        return 1;
    }
    unsigned width = 0, height = 0;
    bool premultiplied = false;
    std::map<char, unsigned> colours;
    std::vector<unsigned char> pixels;
    unsigned rows = 0;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#')
            continue;
        if (keyword == "size") {
            if (!(words >> width >> height) || width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
                return Fail(source, line, "size needs two sides from 1 to 1024");
        } else if (keyword == "colour") {
            std::string name, hex;
            if (!(words >> name >> hex) || name.size() != 1 || hex.size() != 8 ||
                hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return Fail(source, line, "colour needs one character and eight hex digits");
            colours[name[0]] = unsigned(std::strtoul(hex.c_str(), nullptr, 16));
        } else if (keyword == "premultiplied") {
            int flag = 0;
            if (!(words >> flag) || (flag != 0 && flag != 1))
                return Fail(source, line, "premultiplied is 0 or 1");
            premultiplied = flag == 1;
        } else if (keyword == "row") {
            std::string row;
            words >> row;
            if (width == 0)
                return Fail(source, line, "a row before the size");
            if (row.size() != width || rows == height)
                return Fail(source, line, "a row must have the width, and there must be no more rows than the height");
            for (const char c : row) {
                const auto found = colours.find(c);
                if (found == colours.end())
                    return Fail(source, line, std::string("no colour for '") + c + "'");
                for (int shift = 24; shift >= 0; shift -= 8)
                    pixels.push_back((unsigned char)((found->second >> shift) & 0xFF));
            }
            ++rows;
        } else {
            return Fail(source, line, "unknown keyword [" + keyword + "]");
        }
    }
    if (width == 0 || rows != height)
        return Fail(source, 0, "the picture needs a size and exactly that many rows");

    ImageLib::RAWCodec codec;
    Utils::DataBlob* raw = codec.Save(pixels.data(), ImageLib::Image::PIXEL_RGBA8, Utils::Dim<u32>(width, height),
                                      premultiplied);
    if (!raw)
        return Fail(source, 0, "the raw image cannot be encoded");
    std::vector<unsigned char> out = {'T', 'E', 'X', 'F'};
    PutU32(out, TEXF_VERSION_1);
    std::vector<unsigned char> header(TEXF_V1_HEADER, 0);
    std::vector<unsigned char> words;
    PutU32(words, ImageLib::Image::FILE_FORMAT_RAW);
    PutU32(words, unsigned(raw->GetSize()));
    std::copy(words.begin(), words.begin() + 4, header.begin());      // format at 0
    std::copy(words.begin() + 4, words.end(), header.begin() + 16);  // size at 16
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), raw->GetData(), raw->GetData() + raw->GetSize());
    raw->Release();

    return ToolPairs::WriteWhole("texmake", output, out.data(), out.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        std::fprintf(stderr, "usage: %s SOURCE.texsrc OUTPUT.tex [SOURCE OUTPUT]...\n", argv[0]);
        return 2;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeTexture);
}
