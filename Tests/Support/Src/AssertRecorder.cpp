#include "TestSupport/AssertRecorder.h"

#include <gtest/gtest.h>

namespace TestSupport {

namespace {

AssertRecorder* g_pActiveRecorder = nullptr;

void TestAssertHandler(const Utils::AssertInfo& info)
{
    if (g_pActiveRecorder) {
        g_pActiveRecorder->record(info);
        return;
    }
    ADD_FAILURE() << "engine assertion: " << info.condition << " in " << info.function << " ("
                  << info.file << ":" << info.line << ")";
}

} // namespace

AssertRecorder::AssertRecorder() : m_pPrevious(g_pActiveRecorder)
{
    g_pActiveRecorder = this;
}

AssertRecorder::~AssertRecorder()
{
    g_pActiveRecorder = m_pPrevious;
}

bool AssertRecorder::saw(const std::string& condition) const
{
    for (const RecordedAssert& report : m_Reports)
        if (report.condition == condition)
            return true;
    return false;
}

bool AssertRecorder::sawDataCheck(const std::string& condition) const
{
    for (const RecordedAssert& report : m_Reports)
        if (report.condition == condition && report.recoverable)
            return true;
    return false;
}

void AssertRecorder::record(const Utils::AssertInfo& info)
{
    m_Reports.push_back({info.function, info.file, info.line, info.condition, info.recoverable});
}

void InstallTestAssertHandler()
{
    Utils::SetAssertHandler(TestAssertHandler);
}

} // namespace TestSupport
