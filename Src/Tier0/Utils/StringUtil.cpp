#include <cerrno>
#include <cstdlib>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_String.h"

namespace Utils {

namespace {

// Parses like strtoll/strtoull; the value is written whatever follows it.
template <class Out, class Parse>
bool ParseNumber(const String& text, Out& out, Parse parse)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    out = Out(parse(begin, &end));
    return end != begin && end == begin + text.size();
}

bool BaseIsValid(int base)
{
    return base > 1 && base <= 36;
}

} // namespace

bool StringUtil::ToInt32(const String& text, int32_t& out, int base)
{
    if (text.empty())
        return false;
    if (!ENGINE_ASSERT_TEXT(BaseIsValid(base), "(base > 1 && base <= 36)"))
        return false;
    return ParseNumber(text, out, [base](const char* s, char** e) { return strtoll(s, e, base); });
}

bool StringUtil::ToUInt32(const String& text, uint32_t& out, int base)
{
    if (text.empty())
        return false;
    if (!ENGINE_ASSERT_TEXT(BaseIsValid(base), "(base > 1 && base <= 36)"))
        return false;
    return ParseNumber(text, out, [base](const char* s, char** e) { return strtoull(s, e, base); });
}

bool StringUtil::ToInt64(const String& text, int64_t& out, int base)
{
    if (text.empty())
        return false;
    if (!ENGINE_ASSERT_TEXT(BaseIsValid(base), "(base > 1 && base <= 36)"))
        return false;
    return ParseNumber(text, out, [base](const char* s, char** e) { return strtoll(s, e, base); });
}

bool StringUtil::ToUInt64(const String& text, uint64_t& out, int base)
{
    if (text.empty())
        return false;
    if (!ENGINE_ASSERT_TEXT(BaseIsValid(base), "(base > 1 && base <= 36)"))
        return false;
    return ParseNumber(text, out, [base](const char* s, char** e) { return strtoull(s, e, base); });
}

bool StringUtil::ToFloat(const String& text, float& out)
{
    return ParseNumber(text, out, [](const char* s, char** e) { return strtod(s, e); });
}

void StringUtil::Split(const String& text, const String& separators, std::vector<String>& out)
{
    out.clear();
    String piece;
    for (const char c : text) {
        if (separators.find(c) != String::npos) {
            out.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty())
        out.push_back(piece);
}

} // namespace Utils
