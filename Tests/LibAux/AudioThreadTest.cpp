// The audio thread's start and stop, also run under ThreadSanitizer
// (AudioThreadTests): Initialize starts one thread, Close wakes it from its
// sleep and joins it, while the main thread works beside it; the music's
// cross-fade and the stream refill on the audio thread while the main thread
// drives the music and the sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "AudioDeviceFixture.h"
#include "LibAux/Audio/oal_ALAudioBGM.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioSource.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"
#include "TestSupport/Mp3Writer.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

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
    auto fastestClose = std::chrono::steady_clock::duration::max();
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0u, Initialize());
        EXPECT_EQ(0u, Initialize()); // no second thread
        EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
        // Close at different points of the thread's pass and sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 9));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0u, Device()->Close());
        fastestClose = std::min(fastestClose, std::chrono::steady_clock::now() - start);
        EXPECT_EQ(0, AudioTest::AudioThreadsAfterClose());
    }
    // A close that waited out the thread's one-second sleep would take over
    // 900 ms in every round; on a loaded machine one slow round says nothing.
    EXPECT_LT(fastestClose, std::chrono::milliseconds(900));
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

// The fade step replaces the music's player on the audio thread while the main
// thread stops it, changes its volume and starts other fades.
TEST_F(AudioThreadTest, CrossFadesRaceStopAndSetVolume)
{
    const char* const files[] = {"a.mp3", "b.mp3", "c.mp3"};
    for (const char* file : files)
        TestSupport::WriteFile(TestSupport::BundleFolder() + "/" + file,
                               TestSupport::EncodeMp3(TestSupport::SineTone(22050, 2, 22050, 330.0, 0.3), 2, 22050));
    ASSERT_EQ(0u, Initialize());
    OAL::ALAudioBGM* const music = static_cast<OAL::ALAudioBGM*>(Device()->GetBGM());
    ASSERT_EQ(0u, music->Play(Utils::String(files[0])));
    music->Resume();
    int turn = 0;
    for (int fade = 1; fade <= 6; ++fade) {
        // Five passes of the audio thread: the switch comes on its third.
        ASSERT_EQ(0u, music->CrossFade(Utils::String(files[fade % 3]), 0.04f));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(220);
        while (std::chrono::steady_clock::now() < until) {
            ++turn;
            music->SetVolume(0.3f + 0.1f * float(turn % 5));
            if (turn % 5 == 0)
                music->Pause();
            if (turn % 3 == 0)
                music->Resume();
            if (turn % 11 == 0)
                Device()->SetMasterVolume(turn % 2 ? 1.0f : 0.8f);
            music->GetCurrentTime();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        music->Stop();
    }
    EXPECT_GT(turn, 100);
    for (int i = 0; i < 200 && music->GetFadeState() != OAL::ALAudioBGM::FADE_IDLE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(OAL::ALAudioBGM::FADE_IDLE, music->GetFadeState());
    music->SetVolume(1.0f); // the music's volume, as the suite found it
    EXPECT_EQ(0u, Device()->Close());
}

// Streams join and leave the refill list, loop and end while passes refill them.
TEST_F(AudioThreadTest, StreamsAreDrivenWhileTheAudioThreadRefillsThem)
{
    ASSERT_EQ(0u, Initialize());
    const TestSupport::Bytes pcm = TestSupport::PatternBytes(3 * OAL::AUDIO_STREAM_CHUNK / 2, 5);
    const TestSupport::Bytes file = TestSupport::WritePcmWav(2, 44100, 16, pcm);
    OAL::ALBufferDesc desc;
    std::vector<Ad::AudioSource*> sources;
    for (int i = 0; i < 4; ++i) {
        OAL::ALAudioBuffer* const buffer = static_cast<OAL::ALAudioBuffer*>(desc.Create(Utils::String("s.wav"), 1));
        u8* const bytes = new u8[file.size()];
        std::copy(file.begin(), file.end(), bytes);
        Vfs::DataStream* const stream = Vfs::DataStream::Create(Utils::String("s.wav"), bytes, u32(file.size()));
        ASSERT_EQ(0u, buffer->Load(stream, OAL::ALAudioBuffer::MODE_STREAM));
        delete stream;
        Ad::AudioSource* const source = Device()->CreateSource(buffer, 0);
        ASSERT_NE(nullptr, source);
        source->SetLoop(i % 2 == 0);
        source->Play();
        sources.push_back(source);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int turn = 0;
    while (std::chrono::steady_clock::now() < until) {
        Ad::AudioSource* const source = sources[size_t(turn++) % sources.size()];
        switch (turn % 5) {
        case 0: source->Pause(); break;
        case 1: source->Play(); break;
        case 2: source->SetLoop(!source->IsLooping()); break;
        case 3: source->Rewind(); break;
        default: source->IsPlaying(); break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    for (Ad::AudioSource* source : sources)
        source->Release();
    {
        OAL::ALStreamNanager* const streams = OAL::ALStreamNanager::getInstance();
        Utils::ScopedLock lock(streams->GetLock());
        EXPECT_TRUE(streams->GetStreams().empty());
    }
    EXPECT_EQ(0u, Device()->Close());
}

} // namespace
