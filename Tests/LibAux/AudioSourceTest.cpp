// Sources over whole samples and streams on a loopback device, where the test
// renders the mix itself and runs the audio thread's refill pass by hand
// between slices, so every sample heard can be compared exactly.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_ALAudioSource.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALSourceManager.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"
#include "LoopbackContext.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/WavWriter.h"

namespace {

using AudioTest::Bytes;
using AudioTest::Expected;
using AudioTest::StereoPCM;
using OAL::ALAudioBuffer;
using OAL::ALAudioSource;

const int SOURCE_RATE = 22050;
const size_t CHUNK = OAL::AUDIO_STREAM_CHUNK;
const int SLICE = 1024; // frames rendered between two refill passes

struct ReleaseSource
{
    void operator()(Ad::AudioSource* source) const { source->Release(); }
};
typedef std::unique_ptr<ALAudioSource, ReleaseSource> SourcePtr;

ALint SourceIntOf(const ALAudioSource& source, ALenum what)
{
    ALint value = -1;
    alGetSourcei(source.GetALSource(), what, &value);
    return value;
}

std::vector<OAL::ALAudioSource*> ListedStreams()
{
    OAL::ALStreamNanager* const streams = OAL::ALStreamNanager::getInstance();
    Utils::ScopedLock lock(streams->GetLock());
    return streams->GetStreams();
}

class AudioSourceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Loopback.IsReady()); }

    void TearDown() override
    {
        OAL::ALAudioDevice::getInstance()->SetMasterVolume(1.0f);
        EXPECT_TRUE(ListedStreams().empty());
        EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
        EXPECT_FALSE(OAL::CheckALError(Utils::String("test"), true));
    }

    // A loaded buffer holding one reference for the caller.
    ALAudioBuffer* LoadBuffer(const char* name, const Bytes& file, u32 mode)
    {
        ALAudioBuffer* const buffer = static_cast<ALAudioBuffer*>(m_Desc.Create(Utils::String(name), 1));
        auto stream = AudioTest::MakeStream(name, file);
        EXPECT_EQ(0u, buffer->Load(stream.get(), mode));
        return buffer;
    }

    // A source over a new buffer of the PCM, as the device makes it; its
    // channels reach the output unpanned, so the mix can be compared exactly.
    SourcePtr MakeSource(const Bytes& pcm, u32 mode, u32 flags = 0)
    {
        ALAudioBuffer* const buffer = LoadBuffer("pcm.wav", TestSupport::WritePcmWav(2, SOURCE_RATE, 16, pcm), mode);
        SourcePtr source(static_cast<ALAudioSource*>(OAL::ALAudioDevice::getInstance()->CreateSource(buffer, flags)));
        if (source)
            alSourcei(source->GetALSource(), AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        return source;
    }

    // Renders the frames slice by slice with a refill pass after each, as the
    // audio thread would run beside the mixer.
    std::vector<float> RenderWithRefills(int frames)
    {
        std::vector<float> out;
        for (int done = 0; done < frames; done += SLICE) {
            const std::vector<float> slice = m_Loopback.Render(std::min(SLICE, frames - done));
            out.insert(out.end(), slice.begin(), slice.end());
            OAL::ALStreamNanager::getInstance()->Update();
        }
        return out;
    }

    AudioTest::LoopbackContext m_Loopback{SOURCE_RATE};
    OAL::ALBufferDesc m_Desc;
};

// ---- the state machine ------------------------------------------------------------

TEST_F(AudioSourceTest, ANewSourceIsIdleAndRefusesPauseStopAndRewind)
{
    for (u32 mode : {u32(ALAudioBuffer::MODE_SAMPLE), u32(ALAudioBuffer::MODE_STREAM)}) {
        SCOPED_TRACE(mode);
        SourcePtr source = MakeSource(StereoPCM(4000), mode);
        ASSERT_TRUE(source);
        EXPECT_NE(0u, source->GetALSource());
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FALSE(source->IsPaused());
        EXPECT_FALSE(source->IsStopped()); // OpenAL's initial state
        EXPECT_FALSE(source->IsLooping());
        EXPECT_EQ(1.0f, source->GetVolume());
        EXPECT_EQ(31u, source->Pause());
        EXPECT_EQ(31u, source->Stop());
        EXPECT_EQ(31u, source->Rewind());
        EXPECT_EQ(AL_INITIAL, SourceIntOf(*source, AL_SOURCE_STATE));
        EXPECT_EQ(mode == ALAudioBuffer::MODE_STREAM ? 2 : 1, SourceIntOf(*source, AL_BUFFERS_QUEUED));

        EXPECT_EQ(0u, source->Play());
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(0u, source->Pause());
        EXPECT_TRUE(source->IsPaused());
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(0u, source->Play());
        EXPECT_EQ(0u, source->Stop());
        EXPECT_TRUE(source->IsStopped());
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(0u, source->Rewind());
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, TwoDSourcesPlayAtTheListenerAndThreeDSourcesInTheWorld)
{
    SourcePtr flat = MakeSource(StereoPCM(400), ALAudioBuffer::MODE_SAMPLE, 0);
    SourcePtr placed = MakeSource(StereoPCM(400), ALAudioBuffer::MODE_SAMPLE, ALAudioSource::FLAG_3D);
    ASSERT_TRUE(flat && placed);

    EXPECT_EQ(AL_TRUE, SourceIntOf(*flat, AL_SOURCE_RELATIVE));
    EXPECT_EQ(31u, flat->SetPosition(Math::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(31u, flat->SetVelocity(Math::Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), flat->GetPosition());
    EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), flat->GetVelocity());

    EXPECT_EQ(AL_FALSE, SourceIntOf(*placed, AL_SOURCE_RELATIVE));
    EXPECT_EQ(20.0f, placed->GetMaxDistance());
    EXPECT_EQ(0u, placed->SetPosition(Math::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(0u, placed->SetVelocity(Math::Vector3(-1.0f, 0.5f, 0.0f)));
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), placed->GetPosition());
    EXPECT_EQ(Math::Vector3(-1.0f, 0.5f, 0.0f), placed->GetVelocity());
    placed->SetMaxDistance(7.5f);
    EXPECT_EQ(7.5f, placed->GetMaxDistance());
    placed->SetPitch(1.5f);
    EXPECT_EQ(1.5f, placed->GetPitch());
}

TEST_F(AudioSourceTest, GainIsTheMasterVolumeTimesTheSourcesOwn)
{
    SourcePtr source = MakeSource(StereoPCM(400), ALAudioBuffer::MODE_SAMPLE);
    ASSERT_TRUE(source);
    source->SetVolume(0.8f);
    OAL::ALAudioDevice::getInstance()->SetMasterVolume(0.5f);
    ALfloat gain = -1.0f;
    alGetSourcef(source->GetALSource(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(0.4f, gain);
    EXPECT_EQ(0.8f, source->GetVolume());

    // Values OpenAL would refuse (and leave an error behind for) are caught first.
    TestSupport::LogCapture log;
    source->SetVolume(-1.0f);
    alGetSourcef(source->GetALSource(), AL_GAIN, &gain);
    EXPECT_EQ(0.0f, gain);
    source->SetPitch(-2.0f);
    EXPECT_EQ(1.0f, source->GetPitch());
    EXPECT_TRUE(log.has("ALAudioSource: pitch -2 of [pcm.wav] refused."));
}

TEST_F(AudioSourceTest, PlayDoesNotRestartAPlayingSource)
{
    const Bytes pcm = StereoPCM(40000);
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_SAMPLE);
    ASSERT_EQ(0u, source->Play());
    m_Loopback.Render(2000);
    EXPECT_EQ(0u, source->Play());
    EXPECT_EQ(2000, SourceIntOf(*source, AL_SAMPLE_OFFSET));
}

TEST_F(AudioSourceTest, ASampleStoppedByOpenALAtItsEndStillCountsAsPlayingForRewind)
{
    const Bytes pcm = StereoPCM(4000); // 1000 frames
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_SAMPLE);
    ASSERT_EQ(0u, source->Play());
    m_Loopback.Render(1500);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsStopped());
    EXPECT_EQ(0u, source->Rewind()); // plays again from the start
    AudioTest::ExpectSamples(Expected(pcm, 0, pcm.size()), m_Loopback.Render(1000));

    source->SetLoop(true);
    EXPECT_EQ(AL_TRUE, SourceIntOf(*source, AL_LOOPING));
    EXPECT_TRUE(source->IsLooping());
}

TEST_F(AudioSourceTest, ReleasingAPlayingStreamTakesItOutOfTheRefillList)
{
    SourcePtr source = MakeSource(StereoPCM(3 * CHUNK), ALAudioBuffer::MODE_STREAM);
    ASSERT_EQ(0u, source->Play());
    EXPECT_EQ(std::vector<ALAudioSource*>{source.get()}, ListedStreams());
    EXPECT_EQ(0u, source->Play()); // listed once
    EXPECT_EQ(1u, ListedStreams().size());
    EXPECT_EQ(1u, OAL::ALSourceManager::getInstance()->GetSources().size());
    source.reset();
    EXPECT_TRUE(ListedStreams().empty());
    EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
}

// ---- streams heard sample for sample -------------------------------------------------

// The decoder's end used to stop the source while the other buffer still held
// the last chunk: now the chunk plays out, then the stream stands at its start.
TEST_F(AudioSourceTest, AStreamThatDoesNotLoopIsHeardToItsLastSample)
{
    const Bytes pcm = StereoPCM(3 * CHUNK + CHUNK / 2);
    const int frames = int(pcm.size() / 4);
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_STREAM);
    ASSERT_EQ(0u, source->Play());
    const std::vector<float> out = RenderWithRefills(frames + 4 * SLICE);

    AudioTest::ExpectSamples(Expected(pcm, 0, pcm.size()), out);
    const size_t heard = size_t(frames) * 2;
    EXPECT_NE(0.0f, out[heard - 1]);
    EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(heard), out.end(), [](float s) { return s == 0.0f; }));

    // Stopped at its start with the first two chunks queued, out of the list.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsStopped());
    EXPECT_TRUE(ListedStreams().empty());
    EXPECT_EQ(2, SourceIntOf(*source, AL_BUFFERS_QUEUED));
    ASSERT_EQ(0u, source->Play());
    AudioTest::ExpectSamples(Expected(pcm, 0, 4 * SLICE * 4), RenderWithRefills(4 * SLICE));
    EXPECT_EQ(0u, source->Stop());
}

TEST_F(AudioSourceTest, ALoopingStreamWrapsWithoutAGap)
{
    const Bytes pcm = StereoPCM(2 * CHUNK + CHUNK / 2);
    const size_t frames = pcm.size() / 4;
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_STREAM);
    source->SetLoop(true);
    EXPECT_EQ(AL_FALSE, SourceIntOf(*source, AL_LOOPING)); // the refill loops, not OpenAL
    ASSERT_EQ(0u, source->Play());
    const std::vector<float> out = RenderWithRefills(int(frames * 3));
    const std::vector<float> once = Expected(pcm, 0, pcm.size());
    std::vector<float> thrice;
    for (int i = 0; i < 3; ++i)
        thrice.insert(thrice.end(), once.begin(), once.end());
    AudioTest::ExpectSamples(thrice, out);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(1u, ListedStreams().size());
}

TEST_F(AudioSourceTest, StreamsEndingInOnePassAreAllRemovedAndTheOthersKeepTheirOrder)
{
    SourcePtr shortA = MakeSource(StereoPCM(CHUNK / 4), ALAudioBuffer::MODE_STREAM);
    SourcePtr longA = MakeSource(StereoPCM(4 * CHUNK), ALAudioBuffer::MODE_STREAM);
    SourcePtr shortB = MakeSource(StereoPCM(CHUNK / 4), ALAudioBuffer::MODE_STREAM);
    SourcePtr longB = MakeSource(StereoPCM(4 * CHUNK), ALAudioBuffer::MODE_STREAM);
    for (ALAudioSource* source : {shortA.get(), longA.get(), shortB.get(), longB.get()})
        ASSERT_EQ(0u, source->Play());
    EXPECT_EQ((std::vector<ALAudioSource*>{shortA.get(), longA.get(), shortB.get(), longB.get()}), ListedStreams());

    m_Loopback.Render(int(CHUNK / 4 / 4) + 10); // both short ones have played out
    OAL::ALStreamNanager::getInstance()->Update(); // they find their end
    EXPECT_EQ(4u, ListedStreams().size());
    OAL::ALStreamNanager::getInstance()->Update(); // both stopped: both leave
    EXPECT_EQ((std::vector<ALAudioSource*>{longA.get(), longB.get()}), ListedStreams());
    EXPECT_FALSE(shortA->IsPlaying());
    EXPECT_FALSE(shortB->IsPlaying());
    EXPECT_TRUE(longA->IsPlaying());
    longA.reset();
    longB.reset();
}

TEST_F(AudioSourceTest, PauseAndPlayResumeAStreamWherePaused)
{
    const Bytes pcm = StereoPCM(3 * CHUNK);
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_STREAM);
    ASSERT_EQ(0u, source->Play());
    std::vector<float> out = RenderWithRefills(3000);
    ASSERT_EQ(0u, source->Pause());
    EXPECT_TRUE(ListedStreams().empty());
    const std::vector<float> silence = RenderWithRefills(2000);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0.0f; }));
    ASSERT_EQ(0u, source->Play());
    EXPECT_EQ(1u, ListedStreams().size());
    const std::vector<float> rest = RenderWithRefills(9000);
    out.insert(out.end(), rest.begin(), rest.end());
    AudioTest::ExpectSamples(Expected(pcm, 0, 12000 * 4), out);
    EXPECT_EQ(0u, source->Stop());
}

TEST_F(AudioSourceTest, RewindRestartsAPlayingStreamAndLeavesAPausedOneStoppedAtItsStart)
{
    const Bytes pcm = StereoPCM(3 * CHUNK);
    SourcePtr source = MakeSource(pcm, ALAudioBuffer::MODE_STREAM);
    ASSERT_EQ(0u, source->Play());
    RenderWithRefills(10000); // into the second chunk
    ASSERT_EQ(0u, source->Rewind());
    EXPECT_TRUE(source->IsPlaying());
    AudioTest::ExpectSamples(Expected(pcm, 0, 3000 * 4), RenderWithRefills(3000));

    ASSERT_EQ(0u, source->Pause());
    ASSERT_EQ(0u, source->Rewind());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsStopped());
    EXPECT_TRUE(ListedStreams().empty());
    ASSERT_EQ(0u, source->Play());
    AudioTest::ExpectSamples(Expected(pcm, 0, 3000 * 4), RenderWithRefills(3000));
    EXPECT_EQ(0u, source->Stop());
}

// ---- failures -----------------------------------------------------------------------

TEST_F(AudioSourceTest, CreateSourceGivesNullWhenOpenALGivesNoSource)
{
    ALAudioBuffer* const buffer = LoadBuffer("a.wav", TestSupport::WritePcmWav(2, SOURCE_RATE, 16, StereoPCM(400)),
                                             ALAudioBuffer::MODE_SAMPLE);
    buffer->AddRef(); // one for the test, one handed over
    EXPECT_EQ(nullptr, OAL::ALAudioDevice::getInstance()->CreateSource(nullptr, 0));

    ALCcontext* const context = alcGetCurrentContext();
    alcMakeContextCurrent(nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, OAL::ALAudioDevice::getInstance()->CreateSource(buffer, 0));
    alcMakeContextCurrent(context);
    EXPECT_EQ(1u, buffer->GetRefCount()); // the handed-over reference was given back
    EXPECT_TRUE(log.has("ALAudio: AL_INVALID_OPERATION in ALAudioSource::Init"));
    EXPECT_TRUE(log.has("ALAudioSource: OpenAL gave no source for [a.wav]."));
    EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
    buffer->Release();
}

// An error another caller left pending does not fail the new source.
TEST_F(AudioSourceTest, AStaleOpenALErrorDoesNotFailInit)
{
    alSourcef(0xDEAD, AL_GAIN, 1.0f);
    SourcePtr source = MakeSource(StereoPCM(400), ALAudioBuffer::MODE_SAMPLE);
    EXPECT_TRUE(source);
}

} // namespace
