#pragma once
// What the two source forms of tonemake share: the sample rate of what they
// make, and their text: lines of a key and its values, '#' starting a comment
// line, blank lines skipped; errors name the source and the line.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace SoundSource {

const unsigned RATE = 22050; // sample frames a second of every sound made
const double PI = 3.14159265358979323846;

// "tonemake: SOURCE:LINE: REASON" on the error stream; status 1.
inline int Fail(const std::string& source, int line, const std::string& reason)
{
    std::fprintf(stderr, "tonemake: %s:%d: %s\n", source.c_str(), line, reason.c_str());
    return 1;
}

// "tonemake: SOURCE: REASON", for what is wrong with the source as a whole; status 1.
inline int Fail(const std::string& source, const std::string& reason)
{
    std::fprintf(stderr, "tonemake: %s: %s\n", source.c_str(), reason.c_str());
    return 1;
}

inline bool InRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// take(key, words, line) for each line that holds a key, in turn, until one
// returns non-zero: that status, or 1 when the source cannot be read, else 0.
template <class Take> int ReadLines(const std::string& source, Take take)
{
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "tonemake: cannot read [%s]\n", source.c_str());
        return 1;
    }
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        if (const int status = take(key, words, line))
            return status;
    }
    return 0;
}

} // namespace SoundSource
