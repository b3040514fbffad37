// The sound-effect pool on the audio device (null back end): preloading,
// one-shots with their per-file limit and per-frame reaping, loops by name,
// Clear and Close with sounds still playing, the OpenAL error reports; and on
// the wave writer, the gain a one-shot is heard at.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "AudioDeviceFixture.h"
#include "AudioTestFiles.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioPool.h"
#include "LibAux/Audio/oal_ALError.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "WaveOutput.h"

namespace {

using AudioTest::Bytes;
using OAL::ALAudioPool;

const char* const BLIP = "sfx/blip.wav"; // 25 ms
const char* const HUM = "sfx/hum.wav";   // 4 s, playing for the whole of a test
const char* const HUM_OGG = "sfx/hum.ogg";
const unsigned SOUND_RATE = 8000;

Bytes Tone(unsigned frames)
{
    return TestSupport::PcmBytes(TestSupport::SineTone(frames, 1, SOUND_RATE, 200.0, 0.2));
}

ALint SourceInt(u32 source, ALenum what)
{
    ALint value = -1;
    alGetSourcei(source, what, &value);
    return value;
}

ALfloat SourceFloat(u32 source, ALenum what)
{
    ALfloat value = -1.0f;
    alGetSourcef(source, what, &value);
    return value;
}

u32 ALBufferOf(const ALAudioPool::SBufferDesc* record)
{
    return record ? static_cast<const OAL::ALAudioBuffer*>(record->m_pBuffer)->GetALBuffers()[0] : 0;
}

// Counts the buffers the device's resource manager lets go of.
class LeavingCounter : public Base::BaseResourceManager::Delegate
{
public:
    void OnResourceLeaving(Base::Resource*) override { ++m_nLeaving; }
    int m_nLeaving = 0;
};

class AudioPoolTest : public AudioTest::AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        m_Folder = TestSupport::MakeTempFolder("pool");
        TestSupport::WriteFile(m_Folder + "/" + BLIP, TestSupport::WritePcmWav(1, SOUND_RATE, 16, Tone(200)));
        TestSupport::WriteFile(m_Folder + "/" + HUM, TestSupport::WritePcmWav(1, SOUND_RATE, 16, Tone(SOUND_RATE * 4)));
        TestSupport::WriteFile(m_Folder + "/" + HUM_OGG,
                               TestSupport::EncodeOggVorbis(TestSupport::SineTone(SOUND_RATE * 4, 1, SOUND_RATE, 200.0, 0.2),
                                                            1, SOUND_RATE));
        TestSupport::WriteFile(m_Folder + "/sfx/bad.wav", std::string("not a sound"));
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
        ASSERT_EQ(0u, Initialize());
    }

    void TearDown() override
    {
        Pool()->m_bEnabled = true;
        Device()->GetResourceManager().SetDelegate(nullptr);
        AudioDeviceTest::TearDown();
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(m_Folder);
    }

    static ALAudioPool* Pool() { return static_cast<ALAudioPool*>(Device()->GetPool()); }

    static std::vector<u32> OneShotSources()
    {
        std::vector<u32> sources;
        for (const auto& entry : Pool()->GetOneShots())
            sources.push_back(entry.first);
        return sources;
    }

    // Runs the per-frame update until the file has no one-shot left (2 s at most).
    static void ReapUntilDone(const char* file)
    {
        for (int i = 0; i < 200; ++i) {
            Device()->Update();
            const ALAudioPool::SBufferDesc* record = Pool()->FindBuffer(Utils::String(file));
            if (!record || record->m_nPlaying == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string m_Folder;
};

// ---- preloading ------------------------------------------------------------------------

TEST_F(AudioPoolTest, PreloadRecordsAFileOnceAndRefusesWhatDoesNotLoad)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Pool()->Preload(Utils::String()));
    EXPECT_EQ(31u, Pool()->Preload(Utils::String("sfx/none.wav")));
    EXPECT_TRUE(log.has("Resource file [sfx/none.wav] does not exist."));
    EXPECT_EQ(31u, Pool()->Preload(Utils::String("sfx/bad.wav")));
    EXPECT_EQ(nullptr, Pool()->FindBuffer(Utils::String("sfx/bad.wav")));

    for (const char* file : {HUM, HUM_OGG}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(0u, Pool()->Preload(Utils::String(file)));
        const ALAudioPool::SBufferDesc* const record = Pool()->FindBuffer(Utils::String(file));
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(0, record->m_nPlaying);
        EXPECT_FALSE(record->m_pBuffer->IsStream());
        EXPECT_EQ(1u, record->m_pBuffer->GetRefCount());
        EXPECT_EQ(0u, Pool()->Preload(Utils::String(file)));
        EXPECT_EQ(1u, record->m_pBuffer->GetRefCount()); // no second reference
    }
    // Names are compared byte by byte.
    EXPECT_EQ(nullptr, Pool()->FindBuffer(Utils::String("SFX/hum.wav")));
}

// ---- one-shots -------------------------------------------------------------------------

TEST_F(AudioPoolTest, PlayStartsAPreloadedFileAtTheMasterVolumeTimesItsOwn)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f)); // not preloaded
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(Pool()->GetOneShots().empty());

    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    Device()->SetMasterVolume(0.5f);
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 0.8f, 1.25f));
    ASSERT_EQ(1u, Pool()->GetOneShots().size());
    const u32 first = OneShotSources()[0];
    EXPECT_EQ(AL_PLAYING, SourceInt(first, AL_SOURCE_STATE));
    EXPECT_FLOAT_EQ(0.4f, SourceFloat(first, AL_GAIN));
    EXPECT_EQ(1.25f, SourceFloat(first, AL_PITCH));
    EXPECT_EQ(AL_TRUE, SourceInt(first, AL_SOURCE_RELATIVE));
    EXPECT_EQ(AL_FALSE, SourceInt(first, AL_LOOPING));
    EXPECT_EQ(ALint(ALBufferOf(Pool()->FindBuffer(Utils::String(HUM)))), SourceInt(first, AL_BUFFER));
    EXPECT_EQ(1, Pool()->FindBuffer(Utils::String(HUM))->m_nPlaying);

    // The gain is fixed when the sound starts.
    Device()->SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(0.4f, SourceFloat(first, AL_GAIN));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(0.8f, SourceFloat(OneShotSources()[1], AL_GAIN));
}

TEST_F(AudioPoolTest, AtMostEightCopiesOfAFilePlayAndAReapFreesASlot)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(BLIP)));
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f)) << i;
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(8, Pool()->FindBuffer(Utils::String(HUM))->m_nPlaying);
    // A loop does not count against the limit, and other files still play.
    EXPECT_EQ(0u, Pool()->PlayLoop(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(0u, Pool()->Play(Utils::String(BLIP), 1.0f, 1.0f));
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));

    // One copy ends: the next frame's reaping parks it and frees its slot; the
    // file's next play starts that same source again.
    std::vector<u32> before = OneShotSources();
    const u32 ended = before[3];
    alSourceStop(ended);
    Device()->Update();
    EXPECT_EQ(std::vector<u32>{ended}, Pool()->FindBuffer(Utils::String(HUM))->m_Parked);
    before.erase(before.begin() + 3);
    std::vector<u32> after = OneShotSources();
    if (after.size() == before.size() - 1) // the blip may have ended too
        before.pop_back();
    EXPECT_EQ(before, after);
    EXPECT_EQ(7, Pool()->FindBuffer(Utils::String(HUM))->m_nPlaying);
    EXPECT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(ended, OneShotSources().back());
    EXPECT_EQ(AL_PLAYING, SourceInt(ended, AL_SOURCE_STATE));
    EXPECT_TRUE(Pool()->FindBuffer(Utils::String(HUM))->m_Parked.empty());
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
}

TEST_F(AudioPoolTest, TheFrameUpdateReapsEveryStoppedOneShotInOnePass)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(BLIP)));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(BLIP), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(BLIP), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(BLIP), 1.0f, 1.0f));
    const std::vector<u32> sources = OneShotSources();
    ReapUntilDone(BLIP);
    EXPECT_EQ(0, Pool()->FindBuffer(Utils::String(BLIP))->m_nPlaying);
    EXPECT_EQ(std::vector<u32>{sources[1]}, OneShotSources());
    // Parked with the blip's record, still bound to its buffer.
    const std::vector<u32>& parked = Pool()->FindBuffer(Utils::String(BLIP))->m_Parked;
    EXPECT_EQ(3u, parked.size());
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_EQ(1, std::count(parked.begin(), parked.end(), sources[i])) << i;
        EXPECT_EQ(AL_STOPPED, SourceInt(sources[i], AL_SOURCE_STATE)) << i;
        EXPECT_EQ(ALint(ALBufferOf(Pool()->FindBuffer(Utils::String(BLIP)))), SourceInt(sources[i], AL_BUFFER)) << i;
    }
    // Paused and playing sources stay.
    alSourcePause(sources[1]);
    Device()->Update();
    EXPECT_EQ(std::vector<u32>{sources[1]}, OneShotSources());
    // A play of another file takes none of them.
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(0, std::count(parked.begin(), parked.end(), OneShotSources().back()));
    EXPECT_EQ(3u, parked.size());
}

// ---- loops -----------------------------------------------------------------------------

TEST_F(AudioPoolTest, OneLoopPerFileRunsUntilStoppedByName)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(BLIP)));
    EXPECT_EQ(31u, Pool()->PlayLoop(Utils::String(HUM), 1.0f, 1.0f)); // not preloaded
    Device()->SetMasterVolume(0.5f);
    ASSERT_EQ(0u, Pool()->PlayLoop(Utils::String(BLIP), 0.6f, 0.9f));
    const u32 loop = Pool()->GetLoopSource(Utils::String(BLIP));
    ASSERT_NE(0u, loop);
    EXPECT_EQ(AL_TRUE, SourceInt(loop, AL_LOOPING));
    EXPECT_EQ(AL_TRUE, SourceInt(loop, AL_SOURCE_RELATIVE));
    EXPECT_FLOAT_EQ(0.3f, SourceFloat(loop, AL_GAIN));
    EXPECT_FLOAT_EQ(0.9f, SourceFloat(loop, AL_PITCH));
    EXPECT_EQ(0, Pool()->FindBuffer(Utils::String(BLIP))->m_nPlaying);
    EXPECT_TRUE(Pool()->GetOneShots().empty());

    EXPECT_EQ(31u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f)); // the first goes on
    EXPECT_EQ(loop, Pool()->GetLoopSource(Utils::String(BLIP)));
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // longer than the blip
    Device()->Update();
    EXPECT_EQ(AL_PLAYING, SourceInt(loop, AL_SOURCE_STATE));

    Pool()->StopLoop(Utils::String("sfx/never.wav"));
    Pool()->StopLoop(Utils::String(HUM));
    Pool()->StopLoop(Utils::String(BLIP));
    EXPECT_EQ(0u, Pool()->GetLoopSource(Utils::String(BLIP)));
    EXPECT_EQ(AL_FALSE, alIsSource(loop));
    EXPECT_EQ(0u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f));
}

TEST_F(AudioPoolTest, WhileDisabledNothingStartsButLoopsGoOnAndPreloadStillRecords)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->PlayLoop(Utils::String(HUM), 1.0f, 1.0f));
    Pool()->m_bEnabled = false;
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(31u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f));
    EXPECT_EQ(0u, Pool()->Preload(Utils::String(BLIP)));
    EXPECT_NE(nullptr, Pool()->FindBuffer(Utils::String(BLIP)));
    EXPECT_EQ(AL_PLAYING, SourceInt(Pool()->GetLoopSource(Utils::String(HUM)), AL_SOURCE_STATE));
    Pool()->StopLoop(Utils::String(HUM));
    EXPECT_EQ(0u, Pool()->GetLoopSource(Utils::String(HUM)));
}

// ---- Clear and Close -----------------------------------------------------------------------

// Clear used to give the buffers back while sources still played them: OpenAL
// refused to delete them, they leaked, and the error it left failed the next
// Play. Now the sources go first.
TEST_F(AudioPoolTest, ClearStopsEverySoundBeforeItGivesTheBuffersBack)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(BLIP)));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f));
    alSourceStop(OneShotSources()[0]); // parked by the next frame, bound to the hum's buffer
    Device()->Update();
    ASSERT_EQ(1u, Pool()->FindBuffer(Utils::String(HUM))->m_Parked.size());
    std::vector<u32> sources = OneShotSources();
    sources.push_back(Pool()->FindBuffer(Utils::String(HUM))->m_Parked[0]);
    sources.push_back(Pool()->GetLoopSource(Utils::String(BLIP)));
    const u32 buffers[] = {ALBufferOf(Pool()->FindBuffer(Utils::String(HUM))),
                           ALBufferOf(Pool()->FindBuffer(Utils::String(BLIP)))};
    LeavingCounter leaving;
    Device()->GetResourceManager().SetDelegate(&leaving);

    TestSupport::LogCapture log;
    Pool()->Clear();
    EXPECT_EQ(2, leaving.m_nLeaving);
    for (u32 source : sources)
        EXPECT_EQ(AL_FALSE, alIsSource(source)) << source;
    for (u32 buffer : buffers)
        EXPECT_EQ(AL_FALSE, alIsBuffer(buffer)) << buffer;
    EXPECT_FALSE(OAL::CheckALError(Utils::String("Clear"), true));
    EXPECT_TRUE(Pool()->GetOneShots().empty());
    EXPECT_EQ(0u, Pool()->GetLoopSource(Utils::String(BLIP)));
    EXPECT_EQ(nullptr, Pool()->FindBuffer(Utils::String(HUM)));
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(31u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f));
    Device()->Update();
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());

    // Preloaded again, the file plays again.
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    EXPECT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
}

TEST_F(AudioPoolTest, CloseWithSoundsPlayingGivesEveryBufferBackWithoutAnOpenALError)
{
    for (const char* file : {HUM, HUM_OGG, BLIP})
        ASSERT_EQ(0u, Pool()->Preload(Utils::String(file)));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(0u, Pool()->Play(Utils::String(i % 2 ? HUM : HUM_OGG), 1.0f, 1.0f));
    ASSERT_EQ(0u, Pool()->PlayLoop(Utils::String(BLIP), 1.0f, 1.0f));
    LeavingCounter leaving;
    Device()->GetResourceManager().SetDelegate(&leaving);
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Device()->Close());
    EXPECT_EQ(3, leaving.m_nLeaving);
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

// ---- OpenAL errors ---------------------------------------------------------------------

TEST_F(AudioPoolTest, AFailedSourceIsReportedWithTheQueueLength)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    Device()->Suspend(); // no current context: OpenAL makes no source
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_EQ(31u, Pool()->PlayLoop(Utils::String(HUM), 1.0f, 1.0f));
    Device()->Resume();
    EXPECT_EQ((std::vector<std::string>{"alGetError() != AL_NO_ERROR [a004], Sources in queue [1]",
                                        "alGetError() != AL_NO_ERROR [a004], Sources in queue [1]"}),
              log.lines());
    EXPECT_EQ(1u, Pool()->GetOneShots().size());
    EXPECT_EQ(1, Pool()->FindBuffer(Utils::String(HUM))->m_nPlaying);
    EXPECT_EQ(0u, Pool()->GetLoopSource(Utils::String(HUM)));
}

// An error some other caller left pending used to fail the next Play.
TEST_F(AudioPoolTest, AnErrorLeftByAnotherCallerDoesNotFailPlay)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    alSourcef(0xDEAD, AL_GAIN, 1.0f);
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    alSourcef(0xDEAD, AL_GAIN, 1.0f);
    EXPECT_EQ(0u, Pool()->PlayLoop(Utils::String(HUM), 1.0f, 1.0f));
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

TEST_F(AudioPoolTest, AnErrorPendingWhenAOneShotIsReapedIsReported)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), 1.0f, 1.0f));
    alSourceStop(OneShotSources()[0]);
    alSourcef(0xDEAD, AL_GAIN, 1.0f); // AL_INVALID_NAME
    TestSupport::LogCapture log;
    Device()->Update();
    EXPECT_EQ(std::vector<std::string>{"alGetError() != AL_NO_ERROR, [a001]"}, log.lines());
    EXPECT_TRUE(Pool()->GetOneShots().empty()); // removed all the same
    EXPECT_EQ(0, Pool()->FindBuffer(Utils::String(HUM))->m_nPlaying);
}

TEST_F(AudioPoolTest, VolumesAndPitchesOpenALWouldRefuseAreReplaced)
{
    ASSERT_EQ(0u, Pool()->Preload(Utils::String(HUM)));
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Pool()->Play(Utils::String(HUM), -0.5f, std::numeric_limits<float>::quiet_NaN()));
    const u32 source = OneShotSources()[0];
    EXPECT_EQ(0.0f, SourceFloat(source, AL_GAIN));
    EXPECT_EQ(1.0f, SourceFloat(source, AL_PITCH));
    EXPECT_FALSE(OAL::CheckALError(Utils::String("values"), true));
    EXPECT_TRUE(log.has("ALAudioPool: volume -0.5 of [sfx/hum.wav] refused; 0 used."));
    EXPECT_TRUE(log.has("ALAudioPool: pitch nan of [sfx/hum.wav] refused; 1 used."));
}

// ---- heard through the wave writer ----------------------------------------------------

const unsigned WAVE_RATE = 44100;
const unsigned SQUARE_FRAMES = WAVE_RATE / 5;

// Plays the square wave at master 1 x volume 1, then at master 0.5 x volume 0.8.
void PlaySquareTwice(const std::string& folder)
{
    OAL::ALAudioDevice* const device = OAL::ALAudioDevice::getInstance();
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    fileSystem->Mount(Vfs::FolderContainer::Create(folder.c_str()));
    if (device->Initialize(fileSystem, nullptr) != 0 || device->GetPool()->Preload(Utils::String("square.wav")) != 0)
        AudioTest::ExitWith(false, "Initialize or Preload on the wave writer");
    ALAudioPool* const pool = static_cast<ALAudioPool*>(device->GetPool());
    const float volumes[2][2] = {{1.0f, 1.0f}, {0.5f, 0.8f}};
    for (const auto& volume : volumes) {
        device->SetMasterVolume(volume[0]);
        if (pool->Play(Utils::String("square.wav"), volume[1], 1.0f) != 0)
            AudioTest::ExitWith(false, "Play");
        for (int i = 0; i < 300 && !pool->GetOneShots().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device->Update();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a gap of silence
    }
    AudioTest::ExitWith(pool->GetOneShots().empty() && device->Close() == 0, "the sounds did not end");
}

float Peak(std::vector<float>::const_iterator from, std::vector<float>::const_iterator to)
{
    float peak = 0.0f;
    for (auto at = from; at != to; ++at)
        peak = std::max(peak, std::fabs(*at));
    return peak;
}

TEST(AudioPoolBackEnds, TheGainHeardIsTheMasterVolumeTimesTheVolume)
{
    AudioTest::WaveWriterRun run;
    std::vector<int16_t> square(SQUARE_FRAMES);
    for (unsigned i = 0; i < SQUARE_FRAMES; ++i)
        square[i] = (i / 50) % 2 ? 16000 : -16000;
    TestSupport::WriteFile(run.Folder() + "/square.wav", TestSupport::WritePcmWav(1, WAVE_RATE, 16, TestSupport::PcmBytes(square)));
    run.Run(PlaySquareTwice);
    const AudioTest::WaveOutput mix = run.Read();
    ASSERT_EQ(2u, mix.channels);
    ASSERT_EQ(32u, mix.bits);

    // The two plays, apart: the first loud sample, the silence after the first play, the second play.
    const auto loud = [](float s) { return std::fabs(s) > 0.01f; };
    const auto firstStart = std::find_if(mix.samples.begin(), mix.samples.end(), loud);
    ASSERT_NE(mix.samples.end(), firstStart);
    const auto firstEnd = std::find_if(firstStart + SQUARE_FRAMES, mix.samples.end(), [](float s) { return s == 0.0f; });
    const auto secondStart = std::find_if(firstEnd, mix.samples.end(), loud);
    ASSERT_NE(mix.samples.end(), secondStart);
    const float full = Peak(firstStart, firstEnd);
    const float scaled = Peak(secondStart, mix.samples.end());
    EXPECT_GT(full, 0.2f);
    EXPECT_NEAR(0.40f, scaled / full, 0.02f) << "full " << full << ", scaled " << scaled;
}

} // namespace
