#include "LibAux/Notification/os_LocalNotificationStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_ReplaceFile.h"

namespace OS {

namespace {

const u32 FILE_MODE = 0600;
// Larger files are not a store this program wrote.
const size_t MAX_FILE_SIZE = 1u << 20;
const char* const LIST_KEY = "notifications";

void AppendQuoted(Utils::String& out, const Utils::String& text)
{
    out += '"';
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof(escaped), "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A reader of the store's JSON: objects, arrays, strings, integers, true,
// false and null, nested at most a few levels. Every read checks the end.
class JsonReader
{
public:
    JsonReader(const char* text, size_t size) : m_p(text), m_End(text + size) {}

    bool ReadDocument(std::vector<StoredNotification>& out)
    {
        if (!Expect('{'))
            return false;
        if (Peek('}'))
            return Finish();
        for (;;) {
            Utils::String key;
            if (!ReadString(key) || !Expect(':'))
                return false;
            if (key == LIST_KEY) {
                if (!ReadList(out))
                    return false;
            } else if (!SkipValue(0)) {
                return false;
            }
            if (Peek(',')) {
                ++m_p;
                continue;
            }
            return Expect('}') && Finish();
        }
    }

private:
    static const int MAX_DEPTH = 8;

    void SkipSpace()
    {
        while (m_p < m_End && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool Peek(char c)
    {
        SkipSpace();
        return m_p < m_End && *m_p == c;
    }
    bool Expect(char c)
    {
        if (!Peek(c))
            return false;
        ++m_p;
        return true;
    }
    bool Finish()
    {
        SkipSpace();
        return m_p == m_End;
    }

    bool ReadList(std::vector<StoredNotification>& out)
    {
        if (!Expect('['))
            return false;
        if (Peek(']')) {
            ++m_p;
            return true;
        }
        for (;;) {
            StoredNotification entry;
            if (!ReadEntry(entry))
                return false;
            out.push_back(entry);
            if (Peek(',')) {
                ++m_p;
                continue;
            }
            return Expect(']');
        }
    }

    bool ReadEntry(StoredNotification& entry)
    {
        if (!Expect('{'))
            return false;
        if (Peek('}')) {
            ++m_p;
            return true;
        }
        for (;;) {
            Utils::String key;
            if (!ReadString(key) || !Expect(':'))
                return false;
            bool bRead = true;
            if (key == "year")
                bRead = ReadInt32(entry.year);
            else if (key == "month")
                bRead = ReadInt32(entry.month);
            else if (key == "day")
                bRead = ReadInt32(entry.day);
            else if (key == "hour")
                bRead = ReadInt32(entry.hour);
            else if (key == "minute")
                bRead = ReadInt32(entry.minute);
            else if (key == "second")
                bRead = ReadInt32(entry.second);
            else if (key == "fireTime")
                bRead = ReadInt64(entry.fireTime);
            else if (key == "badge")
                bRead = ReadInt32(entry.badge);
            else if (key == "alertBody")
                bRead = ReadString(entry.alertBody);
            else if (key == "alertAction")
                bRead = ReadString(entry.alertAction);
            else if (key == "soundName")
                bRead = ReadString(entry.soundName);
            else if (key == "ID")
                bRead = ReadString(entry.id);
            else
                bRead = SkipValue(0);
            if (!bRead)
                return false;
            if (Peek(',')) {
                ++m_p;
                continue;
            }
            return Expect('}');
        }
    }

    bool ReadInt64(i64& value)
    {
        SkipSpace();
        const char* const start = m_p;
        if (m_p < m_End && *m_p == '-')
            ++m_p;
        while (m_p < m_End && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        const size_t length = size_t(m_p - start);
        if (length == 0 || length > 20 || (length == 1 && *start == '-'))
            return false;
        const std::string digits(start, length);
        errno = 0;
        char* end = nullptr;
        const long long parsed = strtoll(digits.c_str(), &end, 10);
        if (errno != 0 || end != digits.c_str() + digits.size())
            return false;
        value = i64(parsed);
        return true;
    }
    bool ReadInt32(i32& value)
    {
        i64 wide = 0;
        if (!ReadInt64(wide) || wide < INT32_MIN || wide > INT32_MAX)
            return false;
        value = i32(wide);
        return true;
    }

    static void AppendUtf8(Utils::String& out, u32 code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool ReadString(Utils::String& out)
    {
        if (!Expect('"'))
            return false;
        out.clear();
        while (m_p < m_End) {
            const char c = *m_p++;
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_p >= m_End)
                return false;
            const char escape = *m_p++;
            switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (m_End - m_p < 4)
                    return false;
                u32 code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = *m_p++;
                    code <<= 4;
                    if (h >= '0' && h <= '9')
                        code |= u32(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        code |= u32(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        code |= u32(h - 'A' + 10);
                    else
                        return false;
                }
                // Surrogate halves stand alone here: shown as U+FFFD.
                AppendUtf8(out, (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFDu : code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool SkipWord(const char* word)
    {
        SkipSpace();
        for (const char* w = word; *w; ++w, ++m_p) {
            if (m_p >= m_End || *m_p != *w)
                return false;
        }
        return true;
    }

    bool SkipValue(int depth)
    {
        if (depth > MAX_DEPTH)
            return false;
        SkipSpace();
        if (m_p >= m_End)
            return false;
        Utils::String text;
        i64 number = 0;
        switch (*m_p) {
        case '"':
            return ReadString(text);
        case 't':
            return SkipWord("true");
        case 'f':
            return SkipWord("false");
        case 'n':
            return SkipWord("null");
        case '[':
            ++m_p;
            if (Peek(']')) {
                ++m_p;
                return true;
            }
            for (;;) {
                if (!SkipValue(depth + 1))
                    return false;
                if (Peek(',')) {
                    ++m_p;
                    continue;
                }
                return Expect(']');
            }
        case '{':
            ++m_p;
            if (Peek('}')) {
                ++m_p;
                return true;
            }
            for (;;) {
                if (!ReadString(text) || !Expect(':') || !SkipValue(depth + 1))
                    return false;
                if (Peek(',')) {
                    ++m_p;
                    continue;
                }
                return Expect('}');
            }
        default:
            return ReadInt64(number);
        }
    }

    const char* m_p;
    const char* const m_End;
};

void AppendField(Utils::String& out, const char* name, i64 value)
{
    out += Utils::String::Format("\"%s\": %lld, ", name, static_cast<long long>(value));
}

void AppendField(Utils::String& out, const char* name, const Utils::String& value, bool bLast = false)
{
    out += '"';
    out += name;
    out += "\": ";
    AppendQuoted(out, value);
    if (!bLast)
        out += ", ";
}

} // namespace

const char* const LocalNotificationStore::FILE_NAME = "local_notifications.json";

i64 LocalNotificationStore::LocalFireTime(i32 year, i32 month, i32 day, i32 hour, i32 minute, i32 second)
{
    struct tm date = {};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    date.tm_isdst = -1;
    return i64(mktime(&date));
}

Utils::String LocalNotificationStore::Write(const std::vector<StoredNotification>& entries)
{
    Utils::String out = "{\"notifications\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        const StoredNotification& entry = entries[i];
        out += i == 0 ? "\n  {" : ",\n  {";
        AppendField(out, "year", entry.year);
        AppendField(out, "month", entry.month);
        AppendField(out, "day", entry.day);
        AppendField(out, "hour", entry.hour);
        AppendField(out, "minute", entry.minute);
        AppendField(out, "second", entry.second);
        AppendField(out, "fireTime", entry.fireTime);
        AppendField(out, "timeZone", Utils::String("local"));
        AppendField(out, "alertBody", entry.alertBody);
        AppendField(out, "alertAction", entry.alertAction);
        AppendField(out, "soundName", entry.soundName);
        AppendField(out, "badge", entry.badge);
        AppendField(out, "ID", entry.id, true);
        out += '}';
    }
    out += entries.empty() ? "]}\n" : "\n]}\n";
    return out;
}

bool LocalNotificationStore::Parse(const Utils::String& text, std::vector<StoredNotification>& out)
{
    std::vector<StoredNotification> entries;
    JsonReader reader(text.data(), text.size());
    if (!reader.ReadDocument(entries))
        return false;
    out.swap(entries);
    return true;
}

std::vector<StoredNotification> LocalNotificationStore::Load()
{
    std::vector<StoredNotification> entries;
    const Utils::String path = Utils::GetDocumentPath(FILE_NAME);
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return entries;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    std::string text;
    if (size >= 0 && size_t(size) <= MAX_FILE_SIZE) {
        text.resize(size_t(size));
        file.read(&text[0], size);
    }
    if (size < 0 || size_t(size) > MAX_FILE_SIZE || !file || !Parse(Utils::String(text), entries)) {
        Utils::LogError("LocalNotification: store [%s] is not a notification list; read as empty.", path.c_str());
        entries.clear();
    }
    return entries;
}

bool LocalNotificationStore::Save(const std::vector<StoredNotification>& entries)
{
    const Utils::String path = Utils::GetDocumentPath(FILE_NAME);
    const Utils::String text = Write(entries);
    if (Utils::ReplaceFile(path, text.data(), text.size(), FILE_MODE) != Utils::ReplaceFileResult::OK) {
        Utils::LogError("LocalNotification: cannot write the store [%s].", path.c_str());
        return false;
    }
    return true;
}

} // namespace OS
