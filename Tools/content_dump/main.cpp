#include <cstdio>

#include "ContentDump.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string out;
    std::string error;
    const int result = ContentDump::Run(arguments, out, error);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(error.data(), 1, error.size(), stderr);
    return result;
}
