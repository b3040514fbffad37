// Test main shared by every suite: each test runs with its own empty documents
// and bundle folders, and engine assertions fail the test instead of aborting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/TempFolders.h"

namespace {

class FreshFolders : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_Documents = TestSupport::MakeTempFolder("docs");
        m_Bundle = TestSupport::MakeTempFolder("bundle");
        setenv("ENGINE_DOCUMENTS_DIR", m_Documents.c_str(), 1);
        setenv("ENGINE_BUNDLE_DIR", m_Bundle.c_str(), 1);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        TestSupport::RemoveTree(m_Documents);
        TestSupport::RemoveTree(m_Bundle);
    }

    std::string m_Documents;
    std::string m_Bundle;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestSupport::InstallTestAssertHandler();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
    return RUN_ALL_TESTS();
}
