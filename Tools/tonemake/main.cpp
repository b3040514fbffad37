// tonemake: the game's placeholder sounds from readable sources: a tone
// ("<name>.tone", Tone.h) becomes a sound effect in Ogg Vorbis, a tune of note
// lists ("<name>.tune", Tune.h) background music in MP3.
//
//   tonemake SOURCE OUTPUT [SOURCE OUTPUT]...   (pairs in turn; status 1 if any failed)
#include <cstdio>
#include <string>

#include "ToolPairs.h"
#include "Tone.h"
#include "Tune.h"

namespace {

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int MakeSound(const std::string& source, const char* output)
{
    if (EndsWith(source, ".tone"))
        return Tone::Make(source, output);
    if (EndsWith(source, ".tune"))
        return Tune::Make(source, output);
    std::fprintf(stderr, "tonemake: [%s] is neither a .tone nor a .tune source\n", source.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        std::fprintf(stderr, "usage: %s SOURCE.tone|SOURCE.tune OUTPUT [SOURCE OUTPUT]...\n", argv[0]);
        return 2;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeSound);
}
