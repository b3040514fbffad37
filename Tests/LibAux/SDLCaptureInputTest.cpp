// The microphone through SDL2's audio capture, on SDL's dummy driver (never a
// sound card): it opens in the recording format, delivers silence in real
// time once started, and the capture records from it through the device.
#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "CallbackLog.h"
#include "CaptureFixture.h"
#include "LibAux/Audio/oal_SDLCaptureInput.h"
#include "TestSupport/ScopedEnv.h"

namespace {

const char* const DUMMY_DRIVER = "dummy";

TEST(SDLCaptureInputTest, TheDummyMicrophoneDeliversSilenceOnceStarted)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", DUMMY_DRIVER);
    std::unique_ptr<OAL::CaptureInput> input = OAL::SDLCaptureInput::Create();
    ASSERT_TRUE(input->Open(OAL::CaptureFormat::Make(11025, 1, 16)));
    std::vector<u8> bytes(4096, 0xAB);
    EXPECT_EQ(0u, input->Dequeue(bytes.data(), u32(bytes.size()))); // not started

    ASSERT_TRUE(input->Start());
    u32 got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got < 2048 && std::chrono::steady_clock::now() < deadline) {
        got += input->Dequeue(bytes.data() + got, u32(bytes.size()) - got);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(got, 2048u);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + got, [](u8 byte) { return byte == 0; }));
    EXPECT_TRUE(input->Pause());
}

TEST(SDLCaptureInputTest, FormatsSDLCannotDeliverAreRefused)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", DUMMY_DRIVER);
    std::unique_ptr<OAL::CaptureInput> input = OAL::SDLCaptureInput::Create();
    EXPECT_FALSE(input->Open(OAL::CaptureFormat::Make(11025, 1, 24)));
    EXPECT_FALSE(input->Open(OAL::CaptureFormat::Make(0, 1, 16)));
    EXPECT_FALSE(input->Start());
    u8 byte = 0;
    EXPECT_EQ(0u, input->Dequeue(&byte, 1));
}

// The capture's own default input: a manual recording with no area fills at
// its first queue buffer, half a second of real time later.
class SDLCaptureTest : public AudioTest::CaptureTest
{
};

TEST_F(SDLCaptureTest, TheCaptureRecordsFromSDLByDefault)
{
    TestSupport::ScopedEnv driver("SDL_AUDIODRIVER", DUMMY_DRIVER);
    Capture()->SetInputFactory(nullptr);
    Capture()->SetClock(nullptr);
    AudioTest::CallbackLog full;
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&full));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Capture()->Start(0, false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (full.calls.empty() && std::chrono::steady_clock::now() < deadline) {
        Device()->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(1u, full.calls.size());
    EXPECT_EQ(Ad::AudioCapture::STATE_RECORDING, Capture()->GetState());
    EXPECT_EQ(0, m_Script.inputsMade);
}

} // namespace
