#pragma once
// Collects every logged line while it lives.
#include <string>
#include <vector>

#include "Tier0/util_Debug.h"

namespace TestSupport {

class LogCapture : public Utils::OutputDevice
{
public:
    LogCapture();
    ~LogCapture() override;

    void Log(const char* text) override { m_Lines.emplace_back(text); }
    void LogWarning(const char* text) override { m_Lines.emplace_back(text); }
    void Error(const char* text) override { m_Lines.emplace_back(text); }

    const std::vector<std::string>& lines() const { return m_Lines; }
    // True when some line equals the text exactly.
    bool has(const std::string& line) const;
    // True when some line contains the fragment.
    bool contains(const std::string& fragment) const;
    void clear() { m_Lines.clear(); }

private:
    std::vector<std::string> m_Lines;
};

} // namespace TestSupport
