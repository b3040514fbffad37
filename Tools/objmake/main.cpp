// objmake <source.xml> <output>: a window (.wnd.xml -> .wnd), a game object
// (.obj.xml -> .obj), a tiled map (.tmap.xml -> .tmap), a material (.mat.xml
// -> .mat) or a sprite (.sprt.xml -> .sprt); see ObjMake.h for the source forms.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ObjMake.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: objmake <source.{wnd,obj,tmap,mat,sprt}.xml> <output.{wnd,obj,tmap,mat,sprt}>\n");
        return 1;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        fprintf(stderr, "objmake: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << source.rdbuf();
    std::vector<unsigned char> bytes;
    std::string error;
    if (!ObjMake::Compile(text.str(), argv[1], bytes, error)) {
        fprintf(stderr, "objmake: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!output) {
        fprintf(stderr, "objmake: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
