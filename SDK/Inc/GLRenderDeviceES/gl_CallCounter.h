#pragma once
// Every GL call of the GL render device goes through a thin counted dispatch,
// so that state filtering can be measured (tests, benchmarks).
#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace GLRd {

// GL calls made through the device since the program started (all threads).
u64 GetGLCallCount();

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
    size_t size() const { return m_Calls.size(); }
    // How many calls of that name were made.
    size_t count(const std::string& name) const;
    void clear() { m_Calls.clear(); }

    void Record(const char* name) { m_Calls.emplace_back(name); }

private:
    std::vector<std::string> m_Calls;
    GLCallTrace* m_pPrevious;
};

} // namespace GLRd
