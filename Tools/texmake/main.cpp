// texmake: turns texture sources (text) into the ".tex" files the engine loads.
//
//   texmake SOURCE.tex.txt OUTPUT.tex
//   texmake --folder FOLDER      every "*.tex.txt" below FOLDER becomes "*.tex" (the source goes)
//
// A source is a width and a height, then the pixels as RRGGBBAA hex words, top
// row first; with fewer words than pixels the last word fills the rest, so
// "4 4 FFFFFFFF" is a white 4 x 4 texture. '#' starts a comment to the line end.
// The output is a texture container (version 1) around a raw RGBA image.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace fs = std::filesystem;

namespace {

const char* const SOURCE_SUFFIX = ".tex.txt";
const unsigned TEXF_VERSION_1 = 0x100001;
const unsigned TEXF_HEADER_SIZE = 60;
const unsigned LARGEST_SIDE = 4096;

void AppendU32(std::vector<unsigned char>& out, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool ReadSource(const std::string& path, unsigned& width, unsigned& height, std::vector<unsigned char>& pixels)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "texmake: cannot read %s\n", path.c_str());
        return false;
    }
    std::string text, line;
    while (std::getline(in, line))
        text += line.substr(0, line.find('#')) + "\n";
    std::istringstream words(text);
    if (!(words >> width >> height) || width == 0 || height == 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
        std::fprintf(stderr, "texmake: %s: the size must be two numbers from 1 to %u\n", path.c_str(), LARGEST_SIDE);
        return false;
    }
    const size_t count = size_t(width) * height;
    std::string word;
    unsigned long colour = 0;
    size_t read = 0;
    pixels.clear();
    while (read < count && words >> word) {
        char* end = nullptr;
        colour = std::strtoul(word.c_str(), &end, 16);
        if (word.size() != 8 || *end != '\0') {
            std::fprintf(stderr, "texmake: %s: \"%s\" is not an RRGGBBAA word\n", path.c_str(), word.c_str());
            return false;
        }
        for (int shift = 24; shift >= 0; shift -= 8)
            pixels.push_back(static_cast<unsigned char>(colour >> shift));
        ++read;
    }
    if (read == 0) {
        std::fprintf(stderr, "texmake: %s: no pixels\n", path.c_str());
        return false;
    }
    while (pixels.size() < count * 4)
        for (int shift = 24; shift >= 0; shift -= 8)
            pixels.push_back(static_cast<unsigned char>(colour >> shift));
    return true;
}

bool Make(const std::string& source, const std::string& output)
{
    unsigned width = 0, height = 0;
    std::vector<unsigned char> pixels;
    if (!ReadSource(source, width, height, pixels))
        return false;
    ImageLib::RAWCodec codec;
    Utils::DataBlob* raw = codec.Save(pixels.data(), ImageLib::Image::PIXEL_RGBA8,
                                     Utils::Dim<u32>(width, height), false);
    if (!raw)
        return false;
    std::vector<unsigned char> file = {'T', 'E', 'X', 'F'};
    AppendU32(file, TEXF_VERSION_1);
    std::vector<unsigned char> header(TEXF_HEADER_SIZE, 0);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(ImageLib::Image::FILE_FORMAT_RAW >> (8 * i));
        header[16 + i] = static_cast<unsigned char>(raw->GetSize() >> (8 * i));
    }
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), raw->GetData(), raw->GetData() + raw->GetSize());
    raw->Release();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) {
        std::fprintf(stderr, "texmake: cannot write %s\n", output.c_str());
        return false;
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int MakeFolder(const std::string& folder)
{
    std::vector<std::string> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && EndsWith(entry.path().string(), SOURCE_SUFFIX))
            sources.push_back(entry.path().string());
    for (const std::string& source : sources) {
        const std::string output = source.substr(0, source.size() - 4); // drop ".txt"
        if (!Make(source, output))
            return 1;
        fs::remove(source);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--folder")
        return MakeFolder(argv[2]);
    if (argc == 3 && argv[1][0] != '-')
        return Make(argv[1], argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s SOURCE.tex.txt OUTPUT.tex | %s --folder FOLDER\n", argv[0], argv[0]);
    return 1;
}
