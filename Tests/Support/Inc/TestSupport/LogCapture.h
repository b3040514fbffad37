#pragma once
// Collects every logged line while it lives (safe to log into from several threads).
#include <mutex>
#include <string>
#include <vector>

#include "Tier0/Utils/util_Debug.h"

namespace TestSupport {

class LogCapture : public Utils::OutputDevice
{
public:
    LogCapture();
    ~LogCapture() override;

    void Log(const char* text) override { Append(text); }
    void LogWarning(const char* text) override { Append(text); }
    void Error(const char* text) override { Append(text); }

    // A copy, so a reader never races a writer.
    std::vector<std::string> lines() const;
    // True when some line equals the text exactly.
    bool has(const std::string& line) const;
    // True when some line contains the fragment.
    bool contains(const std::string& fragment) const;
    void clear();

private:
    void Append(const char* text);

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

} // namespace TestSupport
