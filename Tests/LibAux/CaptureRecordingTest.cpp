// The microphone capture recording from a file heard on the test clock:
// opening and closing, manual recordings that stop when their area is full,
// the voice-triggered cycle of auto mode with its playback, pausing, and
// starts that fail.
#include <gtest/gtest.h>

#include "CallbackLog.h"
#include "CaptureFixture.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "TestSupport/CaptureFileWriter.h"
#include "TestSupport/LogCapture.h"

namespace {

using AudioTest::Bytes;
using AudioTest::CaptureTest;
using AudioTest::Join;
using AudioTest::SilenceSeconds;
using AudioTest::ToneSeconds;
using StateTrace = std::vector<std::pair<i64, u32>>;

const u32 IDLE = Ad::AudioCapture::STATE_IDLE;
const u32 LISTENING = Ad::AudioCapture::STATE_LISTENING;
const u32 RECORDING = Ad::AudioCapture::STATE_RECORDING;
const u32 PLAYING_BACK = Ad::AudioCapture::STATE_PLAYING_BACK;
const u32 PAUSED = Ad::AudioCapture::STATE_PAUSED;

// ---- opening and closing ------------------------------------------------------------

TEST_F(CaptureTest, AClosedCaptureRefusesToStartAndIgnoresStopAndPause)
{
    EXPECT_FALSE(Capture()->IsOpen());
    EXPECT_FALSE(Capture()->Start(2, false));
    Capture()->Pause();
    Capture()->Stop();
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_EQ(0, m_Script.inputsMade);
}

TEST_F(CaptureTest, OpeningTwiceMakesOneRecorderAndRoutesPlaybackToTheLoudspeaker)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Capture()->OpenDevice());
    EXPECT_EQ(0u, Capture()->OpenDevice());
    EXPECT_TRUE(Capture()->IsOpen());
    int opens = 0;
    for (const std::string& line : log.lines())
        opens += line == "AQAudioCapture::OpenDevice";
    EXPECT_EQ(1, opens);
    EXPECT_TRUE(log.has("Microphone is enabled.."));
    EXPECT_TRUE(m_Dialogs.GetShown().empty());
    OAL::AudioSession* const session = OAL::AudioSession::getInstance();
    EXPECT_EQ(OAL::AudioSession::CATEGORY_PLAY_AND_RECORD, session->GetCategory());
    EXPECT_TRUE(session->IsDefaultToSpeaker());

    EXPECT_EQ(0u, Capture()->CloseDevice());
    EXPECT_FALSE(Capture()->IsOpen());
    EXPECT_EQ(OAL::AudioSession::CATEGORY_AMBIENT, session->GetCategory());
}

// A denial is shown through the dialog layer itself: a question the message
// box is waiting on keeps its callback and answers as before.
TEST_F(CaptureTest, ADeniedMicrophoneShowsTheAlertBesideAPendingQuestion)
{
    Aux::DialogLayer* const layer = Aux::DialogLayer::getInstance();
    AudioTest::CallbackLog question;
    const u32 pending = layer->Show(Utils::String("Quit?"), Utils::String("Leave the game?"),
                                    {Utils::String("No"), Utils::String("Yes")},
                                    AudioTest::MakeLoggingCallback(&question, 77));
    ASSERT_NE(0u, pending);

    OAL::AudioSession::getInstance()->SetRecordPermission(false);
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Capture()->OpenDevice());
    EXPECT_TRUE(log.has("Microphone is disabled.."));
    EXPECT_FALSE(log.has("Microphone is enabled.."));
    EXPECT_TRUE(Capture()->IsOpen());

    ASSERT_EQ(2u, m_Dialogs.GetShown().size());
    const Aux::Dialog& alert = *m_Dialogs.GetLast();
    EXPECT_STREQ("Microphone Access Denied", alert.m_strTitle.c_str());
    EXPECT_STREQ("This app requires access to your device's Microphone.\n\nPlease enable Microphone access for this "
                 "app in Settings / Privacy / Microphone",
                 alert.m_strMessage.c_str());
    ASSERT_EQ(1u, alert.m_Buttons.size());
    EXPECT_STREQ("Dismiss", alert.m_Buttons[0].c_str());

    EXPECT_TRUE(layer->IsShown(pending));
    m_Dialogs.Press(pending, 1);
    ASSERT_EQ(1u, question.calls.size());
    EXPECT_EQ(1u, question.calls[0].a);
    EXPECT_EQ(pending, question.calls[0].b);
    EXPECT_EQ(77u, question.calls[0].userValue);
    m_Dialogs.Press(alert.m_nId, 0);
    EXPECT_FALSE(layer->IsShown(alert.m_nId));
    EXPECT_EQ(1u, question.calls.size());

    // The capture stays usable.
    EXPECT_TRUE(Start(1, false));
}

// ---- manual mode ------------------------------------------------------------------

TEST_F(CaptureTest, TwoSecondsOfManualRecordingHoldTheFirst44100BytesHeard)
{
    const Bytes room = TestSupport::PatternBytes(3 * AudioTest::BYTES_PER_SECOND, 5);
    SetRoom(room);
    AudioTest::CallbackLog full;
    std::vector<i64> calledAt;
    full.onCall = [&]() { calledAt.push_back(m_Clock.ms); };
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&full));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(2, false));
    EXPECT_EQ(RECORDING, Capture()->GetState());

    // Four queue buffers of 11025 bytes fill the area; the fifth, complete
    // at 2.5 s, does not fit: callback 0, and the recording stops.
    RunUntil(2490);
    EXPECT_TRUE(full.calls.empty());
    RunUntil(3000);
    EXPECT_EQ(std::vector<i64>{2500}, calledAt);
    EXPECT_EQ(RECORDING, Capture()->GetState());
    EXPECT_EQ((StateTrace{{0, RECORDING}}), m_States);
    EXPECT_EQ(0, m_Script.inputsLive);

    ASSERT_EQ(0u, Capture()->Save(Utils::String("take.pcmf")));
    const Bytes saved = TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/take.pcmf");
    ASSERT_EQ(20u + 44100u, saved.size());
    TestSupport::CaptureFileSpec header;
    EXPECT_EQ(TestSupport::WriteCaptureFile(header, Bytes(room.begin(), room.begin() + 44100)), saved);
}

// The callback runs while the recording is still started: a start asked for
// inside it changes nothing and the recording then stops.
TEST_F(CaptureTest, AStartInsideCallbackZeroChangesNothing)
{
    AudioTest::CallbackLog full;
    bool startedInside = false;
    full.onCall = [&]() { startedInside = Capture()->Start(5, true); };
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&full));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, false));
    RunUntil(2000);
    EXPECT_TRUE(startedInside);
    EXPECT_EQ(1u, full.calls.size());
    EXPECT_EQ(RECORDING, Capture()->GetState());
    EXPECT_EQ(1, m_Script.inputsMade);
    EXPECT_EQ(0, m_Script.inputsLive);
}

TEST_F(CaptureTest, AStartWhileRecordingChangesNothing)
{
    AudioTest::CallbackLog full;
    std::vector<i64> calledAt;
    full.onCall = [&]() { calledAt.push_back(m_Clock.ms); };
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&full));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, false));
    RunUntil(700);
    EXPECT_TRUE(Capture()->Start(10, true));
    EXPECT_EQ(RECORDING, Capture()->GetState());
    RunUntil(2000);
    EXPECT_EQ(std::vector<i64>{1500}, calledAt); // the 1 s area of the first start
    EXPECT_EQ(1, m_Script.inputsMade);
}

TEST_F(CaptureTest, PauseKeepsTheRecordingStartedUntilStop)
{
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(10, false));
    RunUntil(600);
    Capture()->Pause();
    EXPECT_EQ(PAUSED, Capture()->GetState());
    EXPECT_TRUE(Capture()->Start(1, false)); // still started: nothing restarts
    EXPECT_EQ(PAUSED, Capture()->GetState());
    RunUntil(3000);
    EXPECT_EQ(1, m_Script.inputsLive);
    Capture()->Stop();
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_EQ(0, m_Script.inputsLive);

    // What was recorded before the pause is kept: one buffer of 11025 bytes.
    ASSERT_EQ(0u, Capture()->Save(Utils::String("paused.pcmf")));
    EXPECT_EQ(20u + 11025u, TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/paused.pcmf").size());
}

// ---- auto mode --------------------------------------------------------------------

// Listening through a second of silence, recording from the tone's first
// buffer, playing back on the fifth quiet tick after it, and listening again
// once the playback has played out.
TEST_F(CaptureTest, VoiceModeRecordsAPhraseAndPlaysItBack)
{
    SetRoom(Join({SilenceSeconds(1), ToneSeconds(1), SilenceSeconds(2)}));
    AudioTest::CallbackLog playback;
    std::vector<i64> calledAt;
    playback.onCall = [&]() {
        calledAt.push_back(m_Clock.ms);
        EXPECT_EQ(PLAYING_BACK, Capture()->GetState());
    };
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&playback, 9));
    Capture()->SetPitch(1.5f);
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(10, true));
    EXPECT_EQ(LISTENING, Capture()->GetState());

    // Buffers end every 0.5 s and ticks come every 0.25 s: the tone's first
    // buffer is complete at 1.5 s, the quiet after it from 2.5 s.
    RunUntil(3600);
    EXPECT_EQ((StateTrace{{0, LISTENING}, {1500, RECORDING}, {3500, PLAYING_BACK}}), m_States);
    EXPECT_EQ(std::vector<i64>{3500}, calledAt);
    ASSERT_EQ(1u, playback.calls.size());
    EXPECT_EQ(0u, playback.calls[0].a);
    EXPECT_EQ(9u, playback.calls[0].userValue);

    // The second of silence before the voice was discarded: 5 buffers from
    // 1.0 s to 3.5 s, 55125 bytes, of which the whole samples play.
    Ad::AudioSource* const source = Capture()->GetPlaybackSource();
    ASSERT_NE(nullptr, source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(1.5f, AudioTest::SourcePitch(source));
    const AudioTest::BufferInfo info = AudioTest::DescribeBuffer(source);
    EXPECT_EQ(11025, info.frequency);
    EXPECT_EQ(1, info.channels);
    EXPECT_EQ(16, info.bits);
    EXPECT_EQ(5 * 11025 - 1, info.size);

    // A pitch set during a playback waits for the next one.
    Capture()->SetPitch(0.75f);
    EXPECT_FLOAT_EQ(1.5f, AudioTest::SourcePitch(source));
    RunUntil(5000);
    EXPECT_EQ(PLAYING_BACK, Capture()->GetState()); // the output has not played it yet

    Play(40000); // 27562 frames at pitch 1.5, rendered at 22050 Hz
    RunUntil(5250);
    EXPECT_EQ(LISTENING, Capture()->GetState());
    EXPECT_EQ(nullptr, Capture()->GetPlaybackSource());
    EXPECT_EQ(2, m_Script.inputsMade);
    EXPECT_EQ(1, m_Script.inputsLive);
    EXPECT_EQ(1u, playback.calls.size());
}

TEST_F(CaptureTest, QuietWithoutVoiceKeepsListening)
{
    SetRoom(SilenceSeconds(6));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(2, true));
    RunUntil(6000);
    EXPECT_EQ((StateTrace{{0, LISTENING}}), m_States);
    EXPECT_EQ(nullptr, Capture()->GetPlaybackSource());
    // The area is emptied every fifth quiet tick, so it never fills up.
    ASSERT_EQ(0u, Capture()->Save(Utils::String("quiet.pcmf")));
    EXPECT_LT(TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/quiet.pcmf").size(), 20u + 44100u);
}

TEST_F(CaptureTest, AFullAreaInAutoModePlaysBackAtOnce)
{
    SetRoom(ToneSeconds(4));
    AudioTest::CallbackLog playback;
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&playback));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, true));
    // Two buffers fill the 1 s area; the third, at 1.5 s, starts the playback.
    RunUntil(1600);
    EXPECT_EQ((StateTrace{{0, LISTENING}, {500, RECORDING}, {1500, PLAYING_BACK}}), m_States);
    EXPECT_EQ(1u, playback.calls.size());
    ASSERT_NE(nullptr, Capture()->GetPlaybackSource());
    EXPECT_EQ(2 * 11025, AudioTest::DescribeBuffer(Capture()->GetPlaybackSource()).size);
}

TEST_F(CaptureTest, StopDuringAPlaybackReleasesItAtOnce)
{
    SetRoom(ToneSeconds(4));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, true));
    RunUntil(1600);
    ASSERT_NE(nullptr, Capture()->GetPlaybackSource());
    Capture()->Stop();
    EXPECT_EQ(nullptr, Capture()->GetPlaybackSource());
    EXPECT_EQ(IDLE, Capture()->GetState());
    // The timer still ticks, and does nothing while idle.
    Play(40000);
    RunUntil(3000);
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_EQ(1, m_Script.inputsMade);
}

// ---- failures and closing ---------------------------------------------------------

TEST_F(CaptureTest, AFailedStartLeavesNothingStartedAndALaterStartWorks)
{
    struct Case
    {
        bool failOpen;
        bool failStart;
        const char* message;
    };
    const Case cases[] = {{true, false, "Could not establish new queue"},
                          {false, true, "Could not start Audio Queue"}};
    ASSERT_EQ(0u, Capture()->OpenDevice());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_Script.failOpen = c.failOpen;
        m_Script.failStart = c.failStart;
        TestSupport::LogCapture log;
        EXPECT_FALSE(Start(2, true));
        EXPECT_TRUE(log.has(c.message));
        EXPECT_EQ(IDLE, Capture()->GetState());
        EXPECT_EQ(0, m_Script.inputsLive);

        m_Script.failOpen = false;
        m_Script.failStart = false;
        EXPECT_TRUE(Start(2, false));
        EXPECT_EQ(RECORDING, Capture()->GetState());
        Capture()->Stop();
    }
}

TEST_F(CaptureTest, AnAreaLargerThanFourGigabytesIsRefused)
{
    ASSERT_EQ(0u, Capture()->OpenDevice());
    TestSupport::LogCapture log;
    EXPECT_FALSE(Start(0xFFFFFFFFu, false));
    EXPECT_TRUE(log.has("Could not allocate the recording area"));
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_EQ(0, m_Script.inputsMade);
    EXPECT_TRUE(Start(1, false));
}

// Without an output no playback source can be made: the playback ends at the
// next tick and listening goes on, rather than waiting for a source forever.
TEST_F(CaptureTest, APlaybackWithoutASourceEndsAtTheNextTick)
{
    SetRoom(ToneSeconds(4));
    AudioTest::CallbackLog playback;
    std::vector<u32> statesInCallback;
    playback.onCall = [&]() { statesInCallback.push_back(Capture()->GetState()); };
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&playback));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, true));
    RunUntil(1000);
    Device()->Close();
    TestSupport::LogCapture log;
    // The area is full at 1.5 s, and the tick of the same frame ends the playback.
    RunUntil(1800);
    EXPECT_TRUE(log.has("AQAudioCapture: the recording cannot be played back."));
    EXPECT_EQ(std::vector<u32>{PLAYING_BACK}, statesInCallback);
    EXPECT_EQ((StateTrace{{0, LISTENING}, {500, RECORDING}, {1500, LISTENING}}), m_States);
    EXPECT_EQ(nullptr, Capture()->GetPlaybackSource());
    EXPECT_EQ(2, m_Script.inputsMade);
}

TEST_F(CaptureTest, CloseTearsDownTheRecordingTimerPlaybackAndCallbacks)
{
    SetRoom(ToneSeconds(4));
    AudioTest::CallbackLog callbacks;
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&callbacks));
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&callbacks));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, true));
    RunUntil(1600);
    ASSERT_NE(nullptr, Capture()->GetPlaybackSource());

    EXPECT_EQ(0u, Capture()->CloseDevice());
    EXPECT_EQ(2, callbacks.released);
    EXPECT_EQ(nullptr, Capture()->GetPlaybackSource());
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_FALSE(Capture()->IsOpen());
    RunUntil(4000);
    EXPECT_EQ(IDLE, Capture()->GetState());
    EXPECT_EQ(1u, callbacks.calls.size());
    EXPECT_EQ(0, m_Script.inputsLive);
    EXPECT_NE(0u, Capture()->Save(Utils::String("closed.pcmf")));
}

// A callback may close the capture; the recorder running it lives until the
// update returns.
TEST_F(CaptureTest, ACallbackMayCloseTheCapture)
{
    AudioTest::CallbackLog full;
    full.onCall = [&]() { Capture()->CloseDevice(); };
    Capture()->SetCallback(0, AudioTest::MakeLoggingCallback(&full));
    ASSERT_EQ(0u, Capture()->OpenDevice());
    ASSERT_TRUE(Start(1, false));
    RunUntil(2000);
    EXPECT_EQ(1u, full.calls.size());
    EXPECT_EQ(1, full.released);
    EXPECT_FALSE(Capture()->IsOpen());
    EXPECT_EQ(IDLE, Capture()->GetState());
}

TEST_F(CaptureTest, SetCallbackReleasesTheOneItReplaces)
{
    AudioTest::CallbackLog first;
    AudioTest::CallbackLog second;
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&first));
    Capture()->SetCallback(1, AudioTest::MakeLoggingCallback(&second));
    EXPECT_EQ(1, first.released);
    EXPECT_EQ(0, second.released);
    Capture()->SetCallback(1, nullptr);
    EXPECT_EQ(1, second.released);
    AudioTest::CallbackLog outOfRange;
    Capture()->SetCallback(2, AudioTest::MakeLoggingCallback(&outOfRange));
    EXPECT_EQ(1, outOfRange.released);
}

} // namespace
