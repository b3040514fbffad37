#include "Tier0/Utils/util_String.h"

#include <cstdarg>
#include <cstdio>

namespace Utils {

String String::FromCStr(const char* text)
{
    return String(text);
}

String String::FromStdString(const std::string& text)
{
    return String(text.c_str());
}

String String::Format(const char* fmt, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, fmt);
    int written = vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    if (written < 0)
        return String();
    return String(buffer);
}

String String::ToLower() const
{
    String result(*this);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}

String String::ToUpper() const
{
    String result(*this);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return result;
}

String String::Extension(char separator) const
{
    const size_t at = rfind(separator);
    if (at == npos)
        return String();
    return String(substr(at + 1));
}

String String::NoExtension() const
{
    const size_t at = rfind('.');
    if (at == npos)
        return *this;
    return String(substr(0, at));
}

const String& String::Empty()
{
    static const String empty;
    return empty;
}

} // namespace Utils
