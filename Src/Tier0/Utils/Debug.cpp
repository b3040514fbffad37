#include "Tier0/Utils/util_Debug.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Utils {

OutputDeviceDebugger* OutputDeviceDebugger::getInstance()
{
    static OutputDeviceDebugger device;
    return &device;
}

// fputs, never printf: the text is finished and may hold '%'.
void OutputDeviceDebugger::Log(const char* text)
{
    fputs(text, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

void OutputDeviceDebugger::LogWarning(const char* text)
{
    Log(text);
}

void OutputDeviceDebugger::Error(const char* text)
{
    Log(text);
}

OutputDeviceErrorStream* OutputDeviceErrorStream::getInstance()
{
    static OutputDeviceErrorStream device;
    return &device;
}

void OutputDeviceErrorStream::Log(const char* text)
{
    fputs(text, stderr);
    fputc('\n', stderr);
}

void OutputDeviceErrorStream::LogWarning(const char* text)
{
    Log(text);
}

void OutputDeviceErrorStream::Error(const char* text)
{
    Log(text);
}

OutputDeviceFile* OutputDeviceFile::getInstance()
{
    static OutputDeviceFile device;
    return &device;
}

OutputDeviceManager* OutputDeviceManager::getInstance()
{
    static OutputDeviceManager manager;
    return &manager;
}

void OutputDeviceManager::AddDevice(OutputDevice* device)
{
    if (!device || std::find(m_Devices.begin(), m_Devices.end(), device) != m_Devices.end())
        return;
    m_Devices.push_back(device);
}

void OutputDeviceManager::RemoveDevice(OutputDevice* device)
{
    m_Devices.erase(std::remove(m_Devices.begin(), m_Devices.end(), device), m_Devices.end());
}

OutputDevice* OutputDeviceManager::GetDevice(unsigned idx) const
{
    if (!ENGINE_ASSERT_TEXT(idx < m_Devices.size(), "idx < m_Devices.size( )"))
        return nullptr;
    return m_Devices[idx];
}

namespace {

enum class Level { Info, Error };

void Dispatch(Level level, const char* fmt, va_list args)
{
    char buffer[4096];
    if (vsnprintf(buffer, sizeof(buffer), fmt, args) < 0)
        buffer[0] = '\0';
    OutputDeviceManager* manager = OutputDeviceManager::getInstance();
    for (unsigned i = 0; i < manager->GetDeviceCount(); ++i) {
        OutputDevice* device = manager->GetDevice(i);
        if (level == Level::Info)
            device->Log(buffer);
        else
            device->Error(buffer);
    }
}

// "/work/x/Src/Tier0/FileSystem/DataStream.cpp" -> "Src/Tier0/FileSystem/DataStream".
std::string SourceName(const char* file)
{
    std::string path = file ? file : "";
    for (const char* root : {"/Src/", "/Projects/", "/SDK/", "/Tests/", "/Fuzz/", "/Bench/"}) {
        const size_t at = path.rfind(root);
        if (at != std::string::npos) {
            path = path.substr(at + 1);
            break;
        }
    }
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos)
        path.resize(dot);
    return path;
}

void DefaultAssertHandler(const AssertInfo& info)
{
    LogError("Assertion failed: %s, function %s, file %s, line %d.", info.condition, info.function,
             info.file, info.line);
    if (info.recoverable)
        return;
    fprintf(stderr, "Assertion failed: %s, function %s, file %s, line %d.\n", info.condition,
            info.function, info.file, info.line);
    abort();
}

AssertHandler g_AssertHandler = DefaultAssertHandler;

} // namespace

void Log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    Dispatch(Level::Info, fmt, args);
    va_end(args);
}

void LogError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    Dispatch(Level::Error, fmt, args);
    va_end(args);
}

AssertHandler SetAssertHandler(AssertHandler handler)
{
    AssertHandler previous = g_AssertHandler;
    g_AssertHandler = handler ? handler : DefaultAssertHandler;
    return previous;
}

void ReportAssert(const char* function, const char* file, int line, const char* condition) noexcept
{
    const std::string source = SourceName(file);
    g_AssertHandler(AssertInfo{function, source.c_str(), line, condition, false});
}

void ReportDataCheck(const char* function, const char* file, int line, const char* condition) noexcept
{
    const std::string source = SourceName(file);
    g_AssertHandler(AssertInfo{function, source.c_str(), line, condition, true});
}

} // namespace Utils
