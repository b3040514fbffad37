// The windowed program on a display whose presenting does not wait (SDL's
// off-screen driver, software GL): the animator sees frames come faster than
// a display shows them, says so, and paces them with its 1/60 s timer.
#include <gtest/gtest.h>

#include <chrono>

#include "TestSupport/LogCapture.h"

#include "PlayedProgram.h"

namespace {

class FramePacing : public ShippedGame::PlayedProgram
{
protected:
    FramePacing() { m_bFixedStep = false; }

    // A small screen draws fast, so unpaced frames would come far quicker than 60 a second.
    TestSupport::ScopedEnv m_Screen{"ENGINE_SCREEN_SIZE", "160x120"};
    TestSupport::LogCapture m_Log;
};

} // namespace

TEST_F(FramePacing, NoMoreThanSixtyFramesASecondWhenPresentingDoesNotWait)
{
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main"; }, 600));
    const u32 nFirst = m_pLoop->GetFrameCount();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        ASSERT_TRUE(m_pLoop->RunOnce());
    const u32 nFrames = m_pLoop->GetFrameCount() - nFirst;
    EXPECT_LE(nFrames, 5u * 62u);
    EXPECT_GE(nFrames, 5u * 10u) << "frames still come";
    EXPECT_TRUE(m_Log.contains("Aux::Animator using vsync."));
    EXPECT_TRUE(m_Log.contains("presenting does not wait for the display")) << "the log names the timer";
    EXPECT_TRUE(m_Log.contains("using a 1/60 s timer."));
}
