#pragma once
// Failed engine assertions inside a test: by default each one fails the test;
// while an AssertRecorder lives, they are recorded for the test to inspect.
#include <string>
#include <vector>

#include "Tier0/Utils/util_Debug.h"

namespace TestSupport {

struct RecordedAssert
{
    std::string function;
    std::string file;
    int line;
    std::string condition;
    bool recoverable;
};

class AssertRecorder
{
public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<RecordedAssert>& reports() const { return m_Reports; }
    size_t count() const { return m_Reports.size(); }
    bool empty() const { return m_Reports.empty(); }
    // True when some report carries exactly this condition text.
    bool saw(const std::string& condition) const;
    // True when some report carries this condition and was a recoverable data check.
    bool sawDataCheck(const std::string& condition) const;
    void clear() { m_Reports.clear(); }

    void record(const Utils::AssertInfo& info);

private:
    std::vector<RecordedAssert> m_Reports;
    AssertRecorder* m_pPrevious;
};

// Installs the test-wide handler (called from the test main).
void InstallTestAssertHandler();

} // namespace TestSupport
