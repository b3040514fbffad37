// objmake <source.xml> <output> [<source.xml> <output>]...: a window (.wnd.xml
// -> .wnd), a game object (.obj.xml -> .obj), a tiled map (.tmap.xml -> .tmap),
// a material (.mat.xml -> .mat) or a sprite (.sprt.xml -> .sprt); see ObjMake.h
// for the source forms. The pairs are made in turn; status 1 if any failed.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ObjMake.h"
#include "ToolPairs.h"

namespace {

int MakeFile(const char* sourceName, const char* outputName)
{
    std::ifstream source(sourceName, std::ios::binary);
    if (!source) {
        fprintf(stderr, "objmake: cannot read %s\n", sourceName);
        return 1;
    }
    std::ostringstream text;
    text << source.rdbuf();
    std::vector<unsigned char> bytes;
    std::string error;
    if (!ObjMake::Compile(text.str(), sourceName, bytes, error)) {
        fprintf(stderr, "objmake: %s: %s\n", sourceName, error.c_str());
        return 1;
    }
    return ToolPairs::WriteWhole("objmake", outputName, bytes.data(), bytes.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        fprintf(stderr, "usage: objmake <source.{wnd,obj,tmap,mat,sprt}.xml> <output.{wnd,obj,tmap,mat,sprt}> "
                        "[<source> <output>]...\n");
        return 1;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeFile);
}
