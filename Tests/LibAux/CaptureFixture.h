#pragma once
// The device's capture for one test: the device initialised on the null back
// end, a loopback context current (so a playback advances only as the test
// renders it), the microphone replaced by a file heard on the test clock, and
// dialogs answered by a script. Everything is put back when the test ends:
// the capture closed, its input, clock and pitch, the dialog back end, the
// session's permission and loudspeaker route.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AudioDeviceFixture.h"
#include "AudioTestFiles.h"
#include "FileCaptureInput.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioSource.h"
#include "LibAux/Audio/oal_AQAudioCapture.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "LoopbackContext.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"

namespace AudioTest {

// Frames the test renders the mix at.
const int CAPTURE_LOOPBACK_RATE = 22050;
// Bytes of one second of the recording format (11025 Hz, mono, 16 bits).
const size_t BYTES_PER_SECOND = 22050;

// One second of a loud tone or of silence in the recording format.
inline Bytes ToneSeconds(double seconds)
{
    return TestSupport::PcmBytes(TestSupport::SineTone(size_t(seconds * 11025), 1, 11025, 440.0, 0.5));
}

inline Bytes SilenceSeconds(double seconds)
{
    return Bytes(size_t(seconds * BYTES_PER_SECOND), 0);
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The OpenAL buffer behind a source, as OpenAL reports it.
struct BufferInfo
{
    ALint frequency = -1;
    ALint channels = -1;
    ALint bits = -1;
    ALint size = -1;
};

inline BufferInfo DescribeBuffer(Ad::AudioSource* source)
{
    BufferInfo info;
    const u32 name = static_cast<OAL::ALAudioBuffer*>(source->GetBuffer())->GetALBuffers()[0];
    alGetBufferi(name, AL_FREQUENCY, &info.frequency);
    alGetBufferi(name, AL_CHANNELS, &info.channels);
    alGetBufferi(name, AL_BITS, &info.bits);
    alGetBufferi(name, AL_SIZE, &info.size);
    return info;
}

inline float SourcePitch(Ad::AudioSource* source)
{
    float pitch = -1.0f;
    alGetSourcef(static_cast<OAL::ALAudioSource*>(source)->GetALSource(), AL_PITCH, &pitch);
    return pitch;
}

class CaptureTest : public AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        ASSERT_EQ(0u, Initialize());
        m_pLoopback.reset(new LoopbackContext(CAPTURE_LOOPBACK_RATE));
        ASSERT_TRUE(m_pLoopback->IsReady());
        m_Script.clock = &m_Clock;
        m_Script.path = TestSupport::BundleFolder() + "/room.pcm";
        SetRoom(SilenceSeconds(1));
        m_PreviousFactory = Capture()->SetInputFactory(FileCaptureInput::Factory(&m_Script));
        m_PreviousClock = Capture()->SetClock([this]() { return m_Clock.Seconds(); });
        m_pPreviousBackend = Aux::DialogLayer::getInstance()->SetBackend(&m_Dialogs);
        m_bSavedSpeaker = OAL::AudioSession::getInstance()->IsDefaultToSpeaker();
    }

    void TearDown() override
    {
        Capture()->CloseDevice();
        Capture()->SetPitch(1.0f);
        Capture()->SetInputFactory(m_PreviousFactory);
        Capture()->SetClock(m_PreviousClock);
        Aux::DialogLayer* const layer = Aux::DialogLayer::getInstance();
        for (const Aux::Dialog& dialog : m_Dialogs.GetShown())
            if (layer->IsShown(dialog.m_nId))
                m_Dialogs.Dismiss(dialog.m_nId);
        layer->SetBackend(m_pPreviousBackend);
        OAL::AudioSession* const session = OAL::AudioSession::getInstance();
        session->SetRecordPermission(true);
        session->SetDefaultToSpeaker(m_bSavedSpeaker);
        EXPECT_EQ(0, m_Script.inputsLive);
        m_pLoopback.reset();
        AudioDeviceTest::TearDown();
    }

    static OAL::AQAudioCapture* Capture() { return static_cast<OAL::AQAudioCapture*>(Device()->GetCapture()); }

    // What the microphone hears from the clock's 0 on.
    void SetRoom(const Bytes& pcm) { TestSupport::WriteFile(m_Script.path, pcm); }

    // Lets the clock run to the time in frames of 10 ms, the device's update
    // after each, as the program's frames would. Each change of the capture's
    // state is noted with its time.
    void RunUntil(i64 ms)
    {
        while (m_Clock.ms < ms) {
            m_Clock.ms += 10;
            Device()->Update();
            const u32 state = Capture()->GetState();
            if (m_States.empty() || m_States.back().second != state)
                m_States.emplace_back(m_Clock.ms, state);
        }
    }

    // Starts with the state noted at the current time.
    bool Start(u32 seconds, bool autoMode)
    {
        const bool started = Capture()->Start(seconds, autoMode);
        m_States.assign(1, {m_Clock.ms, Capture()->GetState()});
        return started;
    }

    // Renders the mix for the frames, as the output would play them.
    void Play(int frames) { m_pLoopback->Render(frames); }

    TestClock m_Clock;
    CaptureScript m_Script;
    Aux::ScriptedDialogBackend m_Dialogs;
    std::vector<std::pair<i64, u32>> m_States; // (clock ms, state) at each change

private:
    std::unique_ptr<LoopbackContext> m_pLoopback;
    OAL::CaptureInput::Factory m_PreviousFactory;
    OAL::AQAudioCapture::Clock m_PreviousClock;
    Aux::DialogBackend* m_pPreviousBackend = nullptr;
    bool m_bSavedSpeaker = false;
};

} // namespace AudioTest
