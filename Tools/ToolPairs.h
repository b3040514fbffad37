#pragma once
// What the content compilers share: their command line is SOURCE OUTPUT pairs,
// made in turn by one process for a whole folder, since starting one costs
// more than making a small file.
#include <cstddef>
#include <cstdio>

namespace ToolPairs {

// True when the arguments after the program's name are one or more whole pairs.
inline bool ArePairs(int argc)
{
    return argc >= 3 && argc % 2 == 1;
}

// make(source, output) for each pair in turn, every pair tried; status 1 if
// any of them failed (returned non-zero), else 0.
template <class Make> int MakeEachPair(int argc, char** argv, Make make)
{
    int status = 0;
    for (int i = 1; i + 1 < argc; i += 2)
        if (make(argv[i], argv[i + 1]) != 0)
            status = 1;
    return status;
}

// The bytes written to the output whole; otherwise "TOOL: cannot write
// [OUTPUT]" on the error stream and what was begun removed, so no build takes
// a cut file for a made one. No bytes (null) count as a failure.
inline bool WriteWhole(const char* tool, const char* output, const void* data, std::size_t size)
{
    std::FILE* const out = data ? std::fopen(output, "wb") : nullptr;
    bool written = out && std::fwrite(data, 1, size, out) == size;
    if (out && std::fclose(out) != 0)
        written = false;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write [%s]\n", tool, output);
        std::remove(output);
    }
    return written;
}

} // namespace ToolPairs
