// The audio thread's start and stop, also run under ThreadSanitizer
// (AudioThreadTests): Initialize starts one thread, Close wakes it from its
// sleep and joins it, while the main thread works beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioDeviceFixture.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"

// OpenAL Soft hands mixing data between its own threads with atomics that
// ThreadSanitizer cannot see in the uninstrumented library, so its copies
// look like races: reports inside the library are left out. Everything of
// ours stays instrumented and reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libopenal.so\n";
}

namespace {

using AudioTest::AudioDeviceTest;

typedef AudioDeviceTest AudioThreadTest;

TEST_F(AudioThreadTest, EachInitializeAndCloseStartsAndJoinsOneThread)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0u, Initialize());
        EXPECT_EQ(0u, Initialize()); // no second thread
        EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
        // Close at different points of the thread's pass and sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 9));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0u, Device()->Close());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_EQ(0, AudioTest::AudioThreadsAfterClose());
    }
}

// The main thread takes the stream lock (as sources do when they join or leave
// the refill list) and changes the device's values while passes run.
TEST_F(AudioThreadTest, TheMainThreadWorksBesideThePasses)
{
    ASSERT_EQ(0u, Initialize());
    OAL::ALStreamNanager* const streams = OAL::ALStreamNanager::getInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    int turns = 0;
    while (std::chrono::steady_clock::now() < until) {
        {
            Utils::ScopedLock lock(streams->GetLock());
            ++turns;
        }
        Device()->SetMasterVolume(0.5f + 0.01f * float(turns % 10));
        Device()->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(turns, 10);
    EXPECT_EQ(0u, Device()->Close());
    EXPECT_EQ(0, AudioTest::AudioThreadsAfterClose());
}

TEST_F(AudioThreadTest, SuspendAndResumeLeaveTheThreadRunning)
{
    ASSERT_EQ(0u, Initialize());
    Device()->Suspend();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
    Device()->Resume();
    EXPECT_EQ(0u, Device()->Close());
    EXPECT_EQ(0, AudioTest::AudioThreadsAfterClose());
}

} // namespace
