#include "ProgramOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Program {

const char* const USAGE =
    "usage: vozurur [--headless] [--frames N] [--screenshot NAME.png] [--help]\n"
    "  --headless         no window: draw off screen, frames on a fixed 1/60 s step\n"
    "  --frames N         quit after N frames\n"
    "  --screenshot NAME  after the last frame save the picture as NAME in the documents folder\n"
    "                     (a PNG picture: NAME ends in .png)\n"
    "  --help             print this and end\n";

namespace {

bool ParseFrames(const char* text, Aux::ShellOptions& options)
{
    if (!text || !*text || *text == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long value = strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || value == 0 || value > 0xFFFFFFFFul)
        return false;
    options.nFrames = u32(value);
    return true;
}

// The screenshot lands in the documents folder: a name without folders.
bool IsPlainFileName(const char* text)
{
    return text && *text && strchr(text, '/') == nullptr && strcmp(text, ".") != 0 && strcmp(text, "..") != 0;
}

// The picture is written as PNG only: a name that asks for another format
// would get PNG bytes under its own extension.
bool NamesAPng(const char* text)
{
    const size_t nLength = strlen(text);
    return nLength > 4 && strcasecmp(text + nLength - 4, ".png") == 0;
}

} // namespace

ParseResult ParseOptions(int argc, const char* const argv[], Aux::ShellOptions& options, std::string& message)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* const value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--help" || argument == "-h") {
            return PARSE_HELP;
        } else if (argument == "--headless") {
            options.bHeadless = true;
        } else if (argument == "--frames") {
            if (!ParseFrames(value, options)) {
                message = "--frames needs a number of frames from 1 on";
                return PARSE_ERROR;
            }
            ++i;
        } else if (argument == "--screenshot") {
            if (!IsPlainFileName(value)) {
                message = "--screenshot needs a file name without folders";
                return PARSE_ERROR;
            }
            if (!NamesAPng(value)) {
                message = std::string("--screenshot saves a PNG picture: name it NAME.png, not ") + value;
                return PARSE_ERROR;
            }
            options.screenshot = value;
            ++i;
        } else if (argument.compare(0, 2, "--") == 0) {
            message = "unknown option " + argument;
            return PARSE_ERROR;
        }
        // Anything else belongs to the platform's application loop (the
        // application's own launch-argument list stays empty).
    }
    return PARSE_RUN;
}

} // namespace Program
