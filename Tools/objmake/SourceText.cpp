#include "SourceText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ObjMake {

bool ParseInteger(const std::string& text, bool bSigned, int64_t minValue, uint64_t maxValue, uint64_t& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    if (bSigned) {
        const long long value = strtoll(text.c_str(), &end, 0);
        if (errno != 0 || *end != '\0' || value < minValue || value > int64_t(maxValue))
            return false;
        out = uint64_t(value);
    } else {
        if (text[0] == '-')
            return false;
        const unsigned long long value = strtoull(text.c_str(), &end, 0);
        if (errno != 0 || *end != '\0' || value > maxValue)
            return false;
        out = value;
    }
    return true;
}

bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool ParseNumbers(const std::string& text, size_t count, float* values, const std::string& subject,
                  const std::string& where, std::string& error)
{
    const std::vector<std::string> words = Words(text);
    if (words.size() != count) {
        error = subject + " needs " + std::to_string(count) + (count == 1 ? " number" : " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        double value = 0.0;
        if (!ParseDouble(words[i], value)) {
            error = where + ": \"" + words[i] + "\" is not a number";
            return false;
        }
        values[i] = float(value);
    }
    return true;
}

bool ParseBool(const std::string& text, bool& out)
{
    const std::vector<std::string> words = Words(text);
    if (words.size() != 1)
        return false;
    if (words[0] == "true" || words[0] == "1")
        out = true;
    else if (words[0] == "false" || words[0] == "0")
        out = false;
    else
        return false;
    return true;
}

} // namespace ObjMake
