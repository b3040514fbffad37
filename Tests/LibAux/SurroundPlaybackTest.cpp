// Multi-channel Ogg Vorbis sounds played through a source as a whole sample and
// as a stream, into a loopback device of the same speaker layout: each speaker
// must carry the tone of the channel Vorbis meant for it, from the first frame
// to the last. Layouts OpenAL has no format for are refused by name.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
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
#include "SurroundTones.h"
#include "TestSupport/LogCapture.h"

namespace {

using OAL::ALAudioBuffer;
using OAL::ALAudioSource;

const unsigned SURROUND_RATE = 22050;
const size_t SURROUND_FRAMES = 16384; // several stream chunks in every layout
const int SURROUND_SLICE = 1024;      // frames rendered between two refill passes

struct ReleaseSource
{
    void operator()(Ad::AudioSource* source) const { source->Release(); }
};
typedef std::unique_ptr<ALAudioSource, ReleaseSource> SourcePtr;

// The loopback layout whose speakers are those of OpenAL's format of as many channels.
ALCint DeviceLayout(size_t channels)
{
    switch (channels) {
    case 4:
        return ALC_QUAD_SOFT;
    case 6:
        return ALC_5POINT1_SOFT;
    case 7:
        return ALC_6POINT1_SOFT;
    default:
        return ALC_7POINT1_SOFT;
    }
}

// Frames from the first to the last that some channel is not silent in.
size_t HeardFrames(const std::vector<float>& out, size_t channels)
{
    size_t first = out.size(), last = 0;
    for (size_t at = 0; at < out.size(); ++at) {
        if (std::fabs(out[at]) > 1e-4f) {
            first = std::min(first, at / channels);
            last = at / channels;
        }
    }
    return first <= last ? last - first + 1 : 0;
}

void ExpectEveryStreamLeft()
{
    OAL::ALStreamNanager* const streams = OAL::ALStreamNanager::getInstance();
    Utils::ScopedLock lock(streams->GetLock());
    EXPECT_TRUE(streams->GetStreams().empty());
}

TEST(SurroundPlayback, EverySpeakerHearsItsOwnChannelThroughTheSampleAndTheStream)
{
    for (const AudioTest::SurroundLayout& layout : AudioTest::SurroundLayouts()) {
        if (layout.openAL.empty())
            continue;
        const size_t channels = layout.vorbis.size();
        const AudioTest::Bytes ogg = AudioTest::SurroundOgg(layout, SURROUND_FRAMES, SURROUND_RATE);
        for (const u32 mode : {u32(ALAudioBuffer::MODE_SAMPLE), u32(ALAudioBuffer::MODE_STREAM)}) {
            SCOPED_TRACE(testing::Message() << layout.name << (mode == ALAudioBuffer::MODE_SAMPLE ? ", whole sample"
                                                                                                  : ", stream"));
            AudioTest::LoopbackContext loopback(int(SURROUND_RATE), DeviceLayout(channels));
            ASSERT_TRUE(loopback.IsReady());
            ASSERT_EQ(int(channels), loopback.Channels());
            {
                OAL::ALBufferDesc desc;
                ALAudioBuffer* const buffer = static_cast<ALAudioBuffer*>(desc.Create(Utils::String("surround.ogg"), 1));
                auto stream = AudioTest::MakeStream("surround.ogg", ogg);
                ASSERT_EQ(0u, buffer->Load(stream.get(), mode));
                EXPECT_NE(0u, buffer->GetFormat());
                SourcePtr source(
                    static_cast<ALAudioSource*>(OAL::ALAudioDevice::getInstance()->CreateSource(buffer, 0)));
                ASSERT_TRUE(source);
                // Each channel straight to the speaker of its name, unpanned.
                alSourcei(source->GetALSource(), AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
                ASSERT_EQ(0u, source->Play());

                std::vector<float> out;
                for (size_t done = 0; done < SURROUND_FRAMES + 4 * SURROUND_SLICE; done += SURROUND_SLICE) {
                    const std::vector<float> slice = loopback.Render(SURROUND_SLICE);
                    out.insert(out.end(), slice.begin(), slice.end());
                    OAL::ALStreamNanager::getInstance()->Update();
                }
                EXPECT_FALSE(source->IsPlaying());
                EXPECT_NEAR(double(SURROUND_FRAMES), double(HeardFrames(out, channels)), 64.0) << "the sound is heard whole";

                for (size_t c = 0; c < channels; ++c) {
                    SCOPED_TRACE(testing::Message() << "speaker " << c << " (" << layout.openAL[c] << ")");
                    const AudioTest::Tone tone = AudioTest::StrongestTone(AudioTest::ChannelOf(out, channels, c), SURROUND_RATE,
                                                                          AudioTest::SurroundTones(channels));
                    EXPECT_EQ(AudioTest::ToneOfSpeaker(layout, layout.openAL[c]), tone.frequency);
                    EXPECT_GT(tone.margin, 100.0);
                }
            }
            ExpectEveryStreamLeft();
            EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
            EXPECT_FALSE(OAL::CheckALError(Utils::String("test"), true));
        }
    }
}

TEST(SurroundPlayback, LayoutsWithoutAnOpenALFormatAreRefusedByName)
{
    AudioTest::LoopbackContext loopback{int(SURROUND_RATE)};
    ASSERT_TRUE(loopback.IsReady());
    TestSupport::LogCapture log;
    for (const AudioTest::SurroundLayout& layout : AudioTest::SurroundLayouts()) {
        if (!layout.openAL.empty())
            continue;
        for (const u32 mode : {u32(ALAudioBuffer::MODE_SAMPLE), u32(ALAudioBuffer::MODE_STREAM)}) {
            SCOPED_TRACE(testing::Message() << layout.name << ", mode " << mode);
            log.clear();
            OAL::ALBufferDesc desc;
            ALAudioBuffer* const buffer = static_cast<ALAudioBuffer*>(desc.Create(Utils::String("surround.ogg"), 1));
            auto stream = AudioTest::MakeStream("surround.ogg", AudioTest::SurroundOgg(layout, 2048, SURROUND_RATE));
            EXPECT_EQ(31u, buffer->Load(stream.get(), mode));
            EXPECT_EQ(3u, buffer->GetLoadState());
            EXPECT_EQ(0u, buffer->GetALBuffers()[0]);
            EXPECT_TRUE(log.has("ALAudioBuffer: [surround.ogg] has no playable format (Ogg Vorbis, " +
                                std::to_string(layout.vorbis.size()) + " channels, 22050 Hz, 16 bits)."));
            buffer->Release();
        }
    }
    EXPECT_FALSE(OAL::CheckALError(Utils::String("test"), true));
}

} // namespace
