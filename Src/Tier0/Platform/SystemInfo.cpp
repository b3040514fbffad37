// Device and system information on Linux.
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <locale>
#include <sstream>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Platform/util_SystemInfo.h"

#ifndef ENGINE_BUNDLE_NAME
#define ENGINE_BUNDLE_NAME "Vozurur"
#endif
#ifndef ENGINE_BUNDLE_VERSION
#define ENGINE_BUNDLE_VERSION ""
#endif

namespace Utils {

namespace {

const char* const kDeviceIdFile = "device-id";

struct ScreenRow
{
    u32 shortSide;
    u32 longSide;
    float scale; // 0: any scale
    u32 type;
};

// In table order; the first matching row decides.
const ScreenRow kScreenRows[] = {
    {320, 480, 1.0f, SystemInfo::DEVICE_IPHONE},
    {320, 480, 2.0f, SystemInfo::DEVICE_IPHONE4},
    {768, 1024, 1.0f, SystemInfo::DEVICE_IPAD},
    {768, 1024, 2.0f, SystemInfo::DEVICE_IPAD_HD},
    {320, 568, 0.0f, SystemInfo::DEVICE_IPHONE5},
    {375, 667, 0.0f, SystemInfo::DEVICE_IPHONE6},
    {414, 736, 0.0f, SystemInfo::DEVICE_IPHONE6P},
};

const char* const kDeviceTypeNames[SystemInfo::DEVICE_TYPE_COUNT] = {
    "pc", "iphone", "iphone4", "ipad", "ipad_hd", "iphone5", "iphone6", "iphone6p", "hd720", "hd1080"};

// "WxH" in points, or false.
bool ParseScreenSize(const char* text, u32& width, u32& height)
{
    if (!text)
        return false;
    unsigned w = 0, h = 0;
    char tail = 0;
    if (sscanf(text, "%ux%u%c", &w, &h, &tail) != 2 || w == 0 || h == 0 || w > 100000 || h > 100000)
        return false;
    width = w;
    height = h;
    return true;
}

float ParseScreenScale(const char* text)
{
    if (!text)
        return 1.0f;
    char* end = nullptr;
    const float scale = strtof(text, &end);
    return (end != text && scale > 0.0f && scale <= 16.0f) ? scale : 1.0f;
}

bool IsDeviceId(const String& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isxdigit(u8(text[i])))
            return false;
    }
    return true;
}

// A version-4 UUID from the kernel's random source.
String MakeDeviceId()
{
    u8 bytes[16] = {};
    size_t filled = 0;
    while (filled < sizeof(bytes)) {
        const ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got <= 0)
            break;
        filled += size_t(got);
    }
    if (filled < sizeof(bytes)) {
        // No kernel randomness: a weaker but still per-install value.
        srand(unsigned(time(nullptr)) ^ unsigned(getpid()));
        for (u8& byte : bytes)
            byte = u8(rand());
    }
    bytes[6] = u8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = u8((bytes[8] & 0x3F) | 0x80);
    return String::Format("%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                          bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9],
                          bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
}

// A value of /etc/os-release ("NAME"), unquoted; empty when missing.
String OsReleaseValue(const char* key)
{
    std::ifstream file("/etc/os-release");
    if (!file)
        file.open("/usr/lib/os-release");
    const std::string prefix = std::string(key) + "=";
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return String(value);
    }
    return String();
}

// The os-release value of the key when there is one (and a key), else the uname field.
template <class Field> String OsReleaseOrUname(const char* key, Field field)
{
    if (key) {
        const String value = OsReleaseValue(key);
        if (!value.empty())
            return value;
    }
    struct utsname names;
    return uname(&names) == 0 ? String(field(names)) : String();
}

} // namespace

SystemInfo* SystemInfo::getInstance()
{
    static SystemInfo instance;
    return &instance;
}

SystemInfo::SystemInfo()
{
    m_DeviceId = LoadOrCreateDeviceId();
    m_AppName = ENGINE_BUNDLE_NAME;
    m_AppVersion = ENGINE_BUNDLE_VERSION;
    u32 width = 1024, height = 768;
    ParseScreenSize(getenv("ENGINE_SCREEN_SIZE"), width, height);
    SetScreen(width, height, ParseScreenScale(getenv("ENGINE_SCREEN_SCALE")));
}

u32 SystemInfo::ChooseDeviceType(u32 width, u32 height, float scale)
{
    const u32 shortSide = width < height ? width : height;
    const u32 longSide = width < height ? height : width;
    for (const ScreenRow& row : kScreenRows) {
        if (row.shortSide == shortSide && row.longSide == longSide && (row.scale == 0.0f || row.scale == scale))
            return row.type;
    }
    return DEVICE_IPHONE5;
}

String SystemInfo::DeviceTypeName(u32 code)
{
    return code < DEVICE_TYPE_COUNT ? String(kDeviceTypeNames[code]) : String();
}

void SystemInfo::SetScreen(u32 width, u32 height, float scale)
{
    m_fScreenScale = scale > 0.0f ? scale : 1.0f;
    m_nScreenShort = width < height ? width : height;
    m_nScreenLong = width < height ? height : width;
    m_nDeviceType = ChooseDeviceType(width, height, m_fScreenScale);
    m_nIdiom = (m_nDeviceType == DEVICE_IPAD || m_nDeviceType == DEVICE_IPAD_HD) ? IDIOM_PAD : IDIOM_PHONE;
    Log("Device name is [%s], and DeviceType is[%d].", GetMachineName().c_str(), int(m_nDeviceType));
    m_nDeviceTypeCopy = m_nDeviceType;
    m_fScreenScaleCopy = m_fScreenScale;
}

String SystemInfo::LoadOrCreateDeviceId()
{
    const String path = GetDocumentPath(kDeviceIdFile);
    {
        std::ifstream file(path.c_str());
        std::string line;
        if (file && std::getline(file, line) && IsDeviceId(line))
            return String(line);
    }
    const String id = MakeDeviceId();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        LogError("SystemInfo: cannot keep the device id in [%s].", path.c_str());
        return id;
    }
    const String line = id + "\n";
    if (write(file, line.data(), line.size()) != ssize_t(line.size()))
        LogError("SystemInfo: cannot write the device id to [%s].", path.c_str());
    close(file);
    return id;
}

String SystemInfo::GetTimeZoneName() const
{
    const char* tz = getenv("TZ");
    if (tz && *tz)
        return String(tz[0] == ':' ? tz + 1 : tz);
    char target[PATH_MAX];
    const ssize_t length = readlink("/etc/localtime", target, sizeof(target) - 1);
    if (length > 0) {
        const String path(target, size_t(length));
        const size_t at = path.find("zoneinfo/");
        if (at != String::npos)
            return String(path.substr(at + 9));
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line) && !line.empty())
        return String(line);
    tzset();
    return String(tzname[0]);
}

String SystemInfo::GetMachineName() const
{
    return OsReleaseOrUname(nullptr, [](const utsname& names) { return names.machine; });
}

String SystemInfo::GetSystemName() const
{
    return OsReleaseOrUname("NAME", [](const utsname& names) { return names.sysname; });
}

float SystemInfo::GetSystemVersionValue() const
{
    // Read in the C locale whatever the user's, so "6.1" never needs a decimal comma.
    std::istringstream text(GetSystemVersion());
    text.imbue(std::locale::classic());
    float value = 0.0f;
    text >> value;
    return text.fail() ? 0.0f : value;
}

} // namespace Utils
