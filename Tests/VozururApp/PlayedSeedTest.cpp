// A played test names its seed in every failure it reports, whatever its
// body nests: also when its first launch comes inside a trace of its own,
// whose end once took the seed's trace with it, and after a relaunch.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "PlayedStage.h"

namespace {

class PlayedSeedTrace : public ShippedGame::PlayedStage
{
protected:
    // A failure reported now, caught: its message with the traces gtest adds.
    static std::string FailureMessage()
    {
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            ADD_FAILURE() << "a failure on purpose";
        }
        return failures.size() == 1 ? std::string(failures.GetTestPartResult(0).message()) : std::string();
    }
    std::string SeedNamed() const { return "played with PLAYED_SEED=" + std::to_string(m_Seed.Seed()); }
};

TEST_F(PlayedSeedTrace, NamesTheSeedAfterAFirstLaunchInsideATraceAndAfterARelaunch)
{
    {
        SCOPED_TRACE("a step of the test");
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_NE(std::string::npos, FailureMessage().find(SeedNamed())) << "inside the step";
    }
    EXPECT_NE(std::string::npos, FailureMessage().find(SeedNamed())) << "after the step";
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    EXPECT_NE(std::string::npos, FailureMessage().find(SeedNamed())) << "after a relaunch";
}

} // namespace
