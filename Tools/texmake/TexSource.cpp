#include "TexSource.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace TexMake {

namespace {

const unsigned TEXF_VERSION_1 = 0x100001;
const unsigned TEXF_V1_HEADER = 60;

bool Fail(const std::string& source, int line, const std::string& reason, std::string& error)
{
    error = source + ":" + std::to_string(line) + ": " + reason;
    return false;
}

void PutU32(std::vector<unsigned char>& out, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)((value >> (8 * i)) & 0xFF));
}

} // namespace

bool ReadTexSource(const std::string& source, Picture& picture, std::string& error)
{
    std::ifstream in(source);
    if (!in) {
        error = "cannot read [" + source + "]";
        return false;
    }
    picture = Picture();
    std::map<char, unsigned> colours;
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
            unsigned width = 0, height = 0;
            if (!(words >> width >> height) || width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
                return Fail(source, line, "size needs two sides from 1 to 1024", error);
            picture.width = width;
            picture.height = height;
        } else if (keyword == "colour") {
            std::string name, hex;
            if (!(words >> name >> hex) || name.size() != 1 || hex.size() != 8 ||
                hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return Fail(source, line, "colour needs one character and eight hex digits", error);
            colours[name[0]] = unsigned(std::strtoul(hex.c_str(), nullptr, 16));
        } else if (keyword == "premultiplied") {
            int flag = 0;
            if (!(words >> flag) || (flag != 0 && flag != 1))
                return Fail(source, line, "premultiplied is 0 or 1", error);
            picture.bPremultiplied = flag == 1;
        } else if (keyword == "row") {
            std::string row;
            words >> row;
            if (picture.width == 0)
                return Fail(source, line, "a row before the size", error);
            if (row.size() != picture.width || rows == picture.height)
                return Fail(source, line,
                            "a row must have the width, and there must be no more rows than the height", error);
            for (const char c : row) {
                const auto found = colours.find(c);
                if (found == colours.end())
                    return Fail(source, line, std::string("no colour for '") + c + "'", error);
                for (int shift = 24; shift >= 0; shift -= 8)
                    picture.rgba.push_back((uint8_t)((found->second >> shift) & 0xFF));
            }
            ++rows;
        } else {
            return Fail(source, line, "unknown keyword [" + keyword + "]", error);
        }
    }
    if (picture.width == 0 || rows != picture.height)
        return Fail(source, 0, "the picture needs a size and exactly that many rows", error);
    return true;
}

bool EncodeTexture(const Picture& picture, std::vector<unsigned char>& out, std::string& error)
{
    if (picture.width == 0 || picture.height == 0 || picture.width > MAX_SIDE || picture.height > MAX_SIDE ||
        picture.rgba.size() != size_t(picture.width) * picture.height * 4) {
        error = "the picture has no size from 1 to 1024 or not its pixels";
        return false;
    }
    ImageLib::RAWCodec codec;
    Utils::DataBlob* raw = codec.Save(picture.rgba.data(), ImageLib::Image::PIXEL_RGBA8,
                                      Utils::Dim<u32>(picture.width, picture.height), picture.bPremultiplied);
    if (!raw) {
        error = "the raw image cannot be encoded";
        return false;
    }
    out = {'T', 'E', 'X', 'F'};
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
    return true;
}

} // namespace TexMake
