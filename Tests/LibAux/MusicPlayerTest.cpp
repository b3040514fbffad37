// MP3 music through libmpg123: the decoder on files encoded at test time with
// libmp3lame, and the music file player heard on a loopback device, where the
// test renders the mix and runs the player's refill by hand between slices.
// Last, the device's music player with the real player on the null back end.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "AudioDeviceFixture.h"
#include "LibAux/Audio/oal_ALAudioBGM.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALFormatInfo.h"
#include "LibAux/Audio/oal_Mpg123Decoder.h"
#include "LibAux/Audio/oal_Mpg123MusicPlayer.h"
#include "LoopbackContext.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/Mp3Writer.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"

namespace {

const unsigned RATE = 22050;
const int SLICE = 1024;

// A file of the seconds of tone in the bundle folder; its path.
std::string WriteMp3(const std::string& name, double seconds, unsigned channels)
{
    const size_t frames = size_t(seconds * RATE);
    const std::string path = TestSupport::BundleFolder() + "/" + name;
    TestSupport::WriteFile(path, TestSupport::EncodeMp3(TestSupport::SineTone(frames, channels, RATE, 440.0, 0.3),
                                                        channels, RATE));
    return path;
}

// ---- the decoder --------------------------------------------------------------------------

TEST(Mpg123DecoderTest, DecodesTheWholeFileToTheSampleAndSeeks)
{
    for (unsigned channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        const std::string path = WriteMp3("tone.mp3", 1.0, channels);
        OAL::Mpg123Decoder decoder;
        ASSERT_TRUE(decoder.Open(Utils::String(path)));
        EXPECT_EQ(channels, decoder.GetChannels());
        EXPECT_EQ(RATE, decoder.GetRate());
        EXPECT_EQ(i64(RATE), decoder.GetLength()); // the encoder's delay and padding left out
        EXPECT_EQ(channels * 2, decoder.GetFrameBytes());

        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK + 3);
        u64 bytes = 0;
        while (const u32 read = decoder.Read(chunk.data(), u32(chunk.size()))) {
            EXPECT_EQ(0u, read % decoder.GetFrameBytes());
            bytes += read;
        }
        EXPECT_EQ(u64(RATE) * decoder.GetFrameBytes(), bytes);
        EXPECT_EQ(i64(RATE), decoder.Tell());
        EXPECT_EQ(0u, decoder.Read(chunk.data(), u32(chunk.size())));

        ASSERT_TRUE(decoder.Seek(RATE / 2));
        EXPECT_EQ(i64(RATE / 2), decoder.Tell());
        std::vector<u8> rest(RATE * 4);
        EXPECT_EQ(RATE / 2 * decoder.GetFrameBytes(), decoder.Read(rest.data(), u32(rest.size())));
        ASSERT_TRUE(decoder.Seek(-5));
        EXPECT_EQ(0, decoder.Tell());
        ASSERT_TRUE(decoder.Seek(i64(RATE) * 10));
        EXPECT_EQ(i64(RATE), decoder.Tell());
    }
}

TEST(Mpg123DecoderTest, RefusesWhatIsNotMpegAudio)
{
    const std::string folder = TestSupport::BundleFolder();
    TestSupport::WriteFile(folder + "/text.mp3", std::string("just some text, not music at all\n"));
    TestSupport::WriteFile(folder + "/noise.mp3", TestSupport::PatternBytes(5000, 3));
    TestSupport::WriteFile(folder + "/empty.mp3", TestSupport::Bytes());
    TestSupport::WriteFile(folder + "/sound.wav", TestSupport::WritePcmWav(1, RATE, 16, TestSupport::PatternBytes(800)));
    for (const char* name : {"text.mp3", "noise.mp3", "empty.mp3", "sound.wav", "missing.mp3", ""}) {
        SCOPED_TRACE(name);
        OAL::Mpg123Decoder decoder;
        EXPECT_FALSE(decoder.Open(Utils::String(folder + "/" + name)));
        EXPECT_FALSE(decoder.IsOpen());
        u8 chunk[64];
        EXPECT_EQ(0u, decoder.Read(chunk, sizeof(chunk)));
        EXPECT_FALSE(decoder.Seek(0));
    }
}

TEST(Mpg123DecoderTest, AFileCutShortEndsWhereItsDataEnds)
{
    const std::string path = WriteMp3("long.mp3", 2.0, 2);
    TestSupport::Bytes file = TestSupport::ReadFile(path);
    file.resize(file.size() / 2);
    TestSupport::WriteFile(path, file);
    OAL::Mpg123Decoder decoder;
    ASSERT_TRUE(decoder.Open(Utils::String(path)));
    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    u64 frames = 0;
    for (int i = 0; i < 1000; ++i) {
        const u32 read = decoder.Read(chunk.data(), u32(chunk.size()));
        if (read == 0)
            break;
        frames += read / 4;
    }
    EXPECT_GT(frames, u64(RATE) / 2);
    EXPECT_LT(frames, u64(RATE) * 3 / 2);
}

// ---- the player on a loopback device -------------------------------------------------------

class MusicFilePlayerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Loopback.IsReady()); }
    void TearDown() override { EXPECT_FALSE(OAL::CheckALError(Utils::String("test"), true)); }

    // Renders the frames slice by slice with a refill after each.
    std::vector<float> Play(OAL::MusicFilePlayer& player, int frames)
    {
        std::vector<float> out;
        for (int done = 0; done < frames; done += SLICE) {
            const std::vector<float> slice = m_Loopback.Render(std::min(SLICE, frames - done));
            out.insert(out.end(), slice.begin(), slice.end());
            player.Refill();
        }
        return out;
    }

    // Frames from the first to the last audible one.
    static size_t AudibleFrames(const std::vector<float>& out)
    {
        const auto loud = [](float s) { return std::fabs(s) > 0.01f; };
        const auto first = std::find_if(out.begin(), out.end(), loud);
        const auto last = std::find_if(out.rbegin(), out.rend(), loud);
        return first == out.end() ? 0 : size_t((last.base() - first) + 1) / 2;
    }

    AudioTest::LoopbackContext m_Loopback{int(RATE)};
};

TEST_F(MusicFilePlayerTest, PreparedItWaitsAndPlayedItIsHeardForItsDuration)
{
    OAL::Mpg123MusicPlayer player;
    ASSERT_TRUE(player.Open(Utils::String(WriteMp3("tone.mp3", 0.5, 2))));
    EXPECT_DOUBLE_EQ(0.5, player.GetDuration());
    EXPECT_EQ(0u, player.GetALSource()); // made when it first prepares
    player.PrepareToPlay();
    ASSERT_NE(0u, player.GetALSource());
    ALint queued = 0;
    alGetSourcei(player.GetALSource(), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(2, queued);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(0u, AudibleFrames(Play(player, 4 * SLICE)));

    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(player.IsPlaying());
    const std::vector<float> out = Play(player, int(RATE));
    EXPECT_NEAR(double(RATE) / 2, double(AudibleFrames(out)), 100.0);
    EXPECT_FALSE(player.IsPlaying()); // played out, back at the start
    EXPECT_EQ(0.0, player.GetCurrentTime());
    ASSERT_TRUE(player.Play()); // and plays again from there
    EXPECT_NEAR(double(RATE) / 2, double(AudibleFrames(Play(player, int(RATE)))), 100.0);
}

TEST_F(MusicFilePlayerTest, ALoopCountOfNPlaysTheFileNPlusOneTimes)
{
    OAL::Mpg123MusicPlayer player;
    ASSERT_TRUE(player.Open(Utils::String(WriteMp3("tone.mp3", 0.4, 1))));
    for (i32 loops : {0, 2}) {
        SCOPED_TRACE(loops);
        player.SetNumberOfLoops(loops);
        EXPECT_EQ(loops, player.GetNumberOfLoops());
        ASSERT_TRUE(player.Play());
        const double plays = double(loops + 1);
        const std::vector<float> out = Play(player, int(RATE * (plays * 0.4 + 0.5)));
        EXPECT_NEAR(plays * 0.4 * RATE, double(AudibleFrames(out)), 100.0);
        EXPECT_FALSE(player.IsPlaying());
    }
    player.SetNumberOfLoops(-1); // endlessly
    ASSERT_TRUE(player.Play());
    Play(player, int(RATE * 3));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MusicFilePlayerTest, TheCurrentTimeFollowsWhatIsHeard)
{
    OAL::Mpg123MusicPlayer player;
    ASSERT_TRUE(player.Open(Utils::String(WriteMp3("tone.mp3", 3.0, 2))));
    ASSERT_TRUE(player.Play());
    Play(player, int(RATE)); // through several chunks
    EXPECT_NEAR(1.0, player.GetCurrentTime(), 0.001);

    // Paused, it holds its place.
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(0u, AudibleFrames(Play(player, int(RATE / 2))));
    EXPECT_NEAR(1.0, player.GetCurrentTime(), 0.001);

    // Stopped, it keeps the place too, and goes on from there.
    player.Stop();
    EXPECT_NEAR(1.0, player.GetCurrentTime(), 0.001);
    ASSERT_TRUE(player.Play());
    Play(player, int(RATE / 2));
    EXPECT_NEAR(1.5, player.GetCurrentTime(), 0.001);

    player.SetCurrentTime(0.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(0.0, player.GetCurrentTime(), 0.001);
    Play(player, int(RATE / 4));
    EXPECT_NEAR(0.25, player.GetCurrentTime(), 0.001);
    player.Pause();
    player.SetCurrentTime(2.5);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(2.5, player.GetCurrentTime(), 0.001);
}

TEST_F(MusicFilePlayerTest, TheVolumeIsTheSourcesGain)
{
    OAL::Mpg123MusicPlayer player;
    ASSERT_TRUE(player.Open(Utils::String(WriteMp3("tone.mp3", 0.2, 1))));
    player.SetVolume(0.35f); // before the source exists
    player.PrepareToPlay();
    ALfloat gain = 0.0f;
    alGetSourcef(player.GetALSource(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(0.35f, gain);
    player.SetVolume(-3.0f);
    alGetSourcef(player.GetALSource(), AL_GAIN, &gain);
    EXPECT_EQ(0.0f, gain);
    EXPECT_EQ(0.0f, player.GetVolume());
}

TEST_F(MusicFilePlayerTest, AnUnopenedPlayerDoesNothing)
{
    OAL::Mpg123MusicPlayer player;
    EXPECT_FALSE(player.Open(Utils::String(TestSupport::BundleFolder() + "/none.mp3")));
    EXPECT_FALSE(player.Play());
    player.PrepareToPlay();
    player.Pause();
    player.Stop();
    player.SetCurrentTime(1.0);
    player.Refill();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(0.0, player.GetDuration());
    EXPECT_EQ(0.0, player.GetCurrentTime());
    EXPECT_EQ(0u, player.GetALSource());
}

// ---- the device's music player with the real player ------------------------------------------

typedef AudioTest::AudioDeviceTest DeviceMp3MusicTest;

TEST_F(DeviceMp3MusicTest, MusicFromTheBundleFolderPlaysThroughTheAudioThread)
{
    ASSERT_EQ(0u, Initialize());
    WriteMp3("theme.mp3", 2.0, 2);
    OAL::ALAudioBGM* const music = static_cast<OAL::ALAudioBGM*>(Device()->GetBGM());
    ASSERT_EQ(0u, music->Play(Utils::String("theme.mp3")));
    EXPECT_DOUBLE_EQ(2.0, music->GetDuration());
    EXPECT_EQ(0.0, music->GetCurrentTime());
    ASSERT_EQ(0u, music->Resume());
    double time = 0.0;
    for (int i = 0; i < 200 && time < 0.3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        time = music->GetCurrentTime();
    }
    EXPECT_GE(time, 0.3); // past the first chunk: the audio thread refilled it
    EXPECT_EQ(0u, music->CrossFade(Utils::String("theme.mp3"), 0.3f));
    EXPECT_EQ(0u, music->Stop());
    EXPECT_DOUBLE_EQ(2.0, music->GetDuration());
}

} // namespace
