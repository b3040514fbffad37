// texmake: writes a "TEXF" texture file (one raw RGBA image) from a picture
// drawn in text, so the small images the engine ships live as readable
// sources (TexSource.h), or from a map picture source: a tiled map drawn
// from its own source and the pictures it names (MapPicture.h).
//
//   texmake SOURCE.texsrc|SOURCE.mapsrc OUTPUT.tex [SOURCE OUTPUT]...   (pairs in turn; status 1 if any failed)
#include <cstdio>
#include <string>
#include <vector>

#include "MapPicture.h"
#include "TexSource.h"
#include "ToolPairs.h"

namespace {

int MakeTexture(const std::string& source, const char* output)
{
    TexMake::Picture picture;
    std::string error;
    const bool bMap = source.size() > 7 && source.compare(source.size() - 7, 7, ".mapsrc") == 0;
    std::vector<unsigned char> bytes;
    if (!(bMap ? TexMake::DrawMapPicture(source, picture, error) : TexMake::ReadTexSource(source, picture, error)) ||
        !TexMake::EncodeTexture(picture, bytes, error)) {
        std::fprintf(stderr, "texmake: %s\n", error.c_str());
        return 1;
    }
    return ToolPairs::WriteWhole("texmake", output, bytes.data(), bytes.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        std::fprintf(stderr, "usage: %s SOURCE.texsrc|SOURCE.mapsrc OUTPUT.tex [SOURCE OUTPUT]...\n", argv[0]);
        return 2;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeTexture);
}
