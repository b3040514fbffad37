#pragma once
// Logging through registered output devices, and assertions that name the
// function, source file, line and failed condition.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Utils {

class OutputDevice
{
public:
    virtual ~OutputDevice() = default;
    virtual void Log(const char* text) = 0;
    virtual void LogWarning(const char* text) = 0;
    virtual void Error(const char* text) = 0;
};

// Writes every message as one line on standard output.
class OutputDeviceDebugger : public OutputDevice
{
public:
    static OutputDeviceDebugger* getInstance();
    void Log(const char* text) override;
    void LogWarning(const char* text) override;
    void Error(const char* text) override;
};

// Writes every message as one line on standard error (command-line tools
// whose standard output is their result).
class OutputDeviceErrorStream : public OutputDevice
{
public:
    static OutputDeviceErrorStream* getInstance();
    void Log(const char* text) override;
    void LogWarning(const char* text) override;
    void Error(const char* text) override;
};

// Accepts messages and discards them.
class OutputDeviceFile : public OutputDevice
{
public:
    static OutputDeviceFile* getInstance();
    void Log(const char*) override {}
    void LogWarning(const char*) override {}
    void Error(const char*) override {}
};

class OutputDeviceManager
{
public:
    static OutputDeviceManager* getInstance();
    // Appends the device unless it is null or already registered.
    void AddDevice(OutputDevice* device);
    // Tests only: take a device out again.
    void RemoveDevice(OutputDevice* device);
    OutputDevice* GetDevice(unsigned idx) const;
    unsigned GetDeviceCount() const { return unsigned(m_Devices.size()); }

private:
    std::vector<OutputDevice*> m_Devices;
};

void Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// What an assertion reports.
struct AssertInfo
{
    const char* function;
    const char* file;
    int line;
    const char* condition;
    // True for checks on outside data (a read past the end of a damaged file):
    // the caller refuses the data, so the program need not stop.
    bool recoverable;
};

// The handler decides what a failed assertion does. The default one logs the
// report and stops the program (it only logs recoverable reports); tests
// install one that records it instead.
// When a handler returns, the code that asserted carries on with a safe
// fallback (a failed read, an ignored call), never past a buffer.
typedef void (*AssertHandler)(const AssertInfo& info);
AssertHandler SetAssertHandler(AssertHandler handler);
// The file is reported relative to the source tree and without its extension
// ("Src/Tier0/FileSystem/DataStream").
// Both reports are cold, never inlined and noexcept (handlers return or stop the
// program), so a passing check costs one predicted branch, needs no unwind path,
// and a hot loop around it still vectorises.
__attribute__((cold, noinline)) void ReportAssert(const char* function, const char* file, int line,
                                                  const char* condition) noexcept;
// Same report for a failed check on outside data; the default handler logs it and
// lets the caller refuse the data instead of stopping the program.
__attribute__((cold, noinline)) void ReportDataCheck(const char* function, const char* file, int line,
                                                     const char* condition) noexcept;

} // namespace Utils

// Evaluates to the condition and reports it when false. Stays on in release builds.
// ENGINE_ASSERT_TEXT reports a condition text of its own (the check that is really
// made may be written differently, for example to avoid unsigned underflow).
#define ENGINE_ASSERT_TEXT(cond, text)                                                         \
    (__builtin_expect(!!(cond), 1) ? true : (::Utils::ReportAssert(__func__, __FILE__, __LINE__, text), false))
#define ENGINE_ASSERT(cond) ENGINE_ASSERT_TEXT(cond, #cond)
// The same for a check on outside data (a damaged file): reported as recoverable,
// so the default handler logs it and the caller falls back.
#define ENGINE_CHECK_DATA(cond, text)                                                          \
    (__builtin_expect(!!(cond), 1) ? true : (::Utils::ReportDataCheck(__func__, __FILE__, __LINE__, text), false))
