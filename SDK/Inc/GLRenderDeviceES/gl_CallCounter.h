#pragma once
// Every GL call of the GL render device goes through a thin counted dispatch,
// so that state filtering can be measured (tests, benchmarks).
#include <string>
#include <utility>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace GLRd {

// GL calls made through the device on this thread while a GLCallCounting
// lived. Nothing is counted while nobody counts, so the wrappers cost a
// predicted branch, not an atomic increment per call.
u64 GetGLCallCount();

// Turns counting on for the constructing thread while it lives (scopes nest).
class GLCallCounting
{
public:
    GLCallCounting();
    ~GLCallCounting();
    GLCallCounting(const GLCallCounting&) = delete;
    GLCallCounting& operator=(const GLCallCounting&) = delete;
};

// Records the name of every GL call made on the constructing thread while it
// lives ("glBlendFunc", ...). Traces nest; the innermost one records.
class GLCallTrace
{
public:
    GLCallTrace();
    ~GLCallTrace();
    GLCallTrace(const GLCallTrace&) = delete;
    GLCallTrace& operator=(const GLCallTrace&) = delete;

    const std::vector<std::string>& calls() const { return m_Calls; }
    // The arguments of call i, in order: integers, enums and sizes as they
    // are, pointers as addresses (the byte offset of a draw from a bound
    // buffer), floats truncated toward zero.
    const std::vector<i64>& arguments(size_t i) const { return m_Arguments[i]; }
    size_t size() const { return m_Calls.size(); }
    // How many calls of that name were made.
    size_t count(const std::string& name) const;
    void clear()
    {
        m_Calls.clear();
        m_Arguments.clear();
    }

    void Record(const char* name)
    {
        m_Calls.emplace_back(name);
        m_Arguments.emplace_back();
    }
    // The arguments of the call recorded last.
    void RecordArguments(std::vector<i64> arguments) { m_Arguments.back() = std::move(arguments); }

private:
    std::vector<std::string> m_Calls;
    std::vector<std::vector<i64>> m_Arguments; // one list a call
    GLCallTrace* m_pPrevious;
};

} // namespace GLRd
