#pragma once
// The engine's string: a byte string (UTF-8 by convention) that converts freely
// to and from std::string and orders byte by byte.
#include <map>
#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Utils {

class String : public std::string
{
public:
    String() = default;
    String(const char* text) : std::string(text ? text : "") {}
    String(const char* text, size_t length) : std::string(text, length) {}
    String(const std::string& text) : std::string(text) {}
    String(std::string&& text) : std::string(std::move(text)) {}
    String(size_t count, char c) : std::string(count, c) {}

    static String FromCStr(const char* text);
    // The bytes before the first NUL of the standard string.
    static String FromStdString(const std::string& text);

    // printf-style formatting; output is cut at 4095 characters.
    static String Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    String ToLower() const;
    String ToUpper() const;
    // Text after the last separator; empty when the separator does not occur.
    String Extension(char separator = '.') const;
    // Text before the last '.', the whole text when there is none.
    String NoExtension() const;

    // One process-wide empty string for code that returns a reference to "no value".
    static const String& Empty();
};

class StringUtil
{
public:
    // Each fails on empty input or trailing characters; the parsed value is still written
    // when the text has trailing characters. Bases 2 to 36.
    static bool ToInt32(const String& text, int32_t& out, int base = 10);
    static bool ToUInt32(const String& text, uint32_t& out, int base = 10);
    static bool ToInt64(const String& text, int64_t& out, int base = 10);
    static bool ToUInt64(const String& text, uint64_t& out, int base = 10);
    static bool ToFloat(const String& text, float& out);
    // Splits at every byte of the separator set; inner empty pieces are kept,
    // a trailing empty piece is not.
    static void Split(const String& text, const String& separators, std::vector<String>& out);
};

typedef std::map<String, String> ParamMap;

void SetParam(ParamMap& params, const String& key, const String& value);
void SetParamInt(ParamMap& params, const String& key, int32_t value);
void SetParamLong(ParamMap& params, const String& key, long value);
String GetParam(const ParamMap& params, const String& key, const String& defaultValue);
bool GetParamBool(const ParamMap& params, const String& key, bool defaultValue);
uint32_t GetParamUInt(const ParamMap& params, const String& key, uint32_t defaultValue);

// The application's documents folder joined with "/" and the file name.
// The folder is $ENGINE_DOCUMENTS_DIR, else $XDG_DATA_HOME/vozurur, else
// ~/.local/share/vozurur; it is created on first use.
String GetDocumentPath(const String& fileName);
// The documents folder itself, without a trailing "/".
String GetDocumentFolder();
// The folder holding the packed archives and loose content:
// $ENGINE_BUNDLE_DIR, else content/ beside the executable.
String GetBundleFolder();

} // namespace Utils
