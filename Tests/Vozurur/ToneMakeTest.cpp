// The sound compiler run as the build runs it on tunes of note lists: the MP3
// it writes decodes (through the music player's decoder) to exactly the
// tune's length with the notes' pitches, from silence to silence; a bad tune
// is refused with the reason and leaves no file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LibAux/Audio/oal_Mpg123Decoder.h"
#include "TestSupport/TempFolders.h"

namespace {

struct Made
{
    int m_nStatus;
    std::string m_Errors;        // what it wrote on the error stream
    std::vector<int16_t> m_Pcm;  // the MP3 decoded, when one was written
    u32 m_nRate;
};

// tonemake on the tune text.
Made MakeTune(const std::string& source)
{
    TestSupport::TempFolder folder("tonemake");
    const std::string tune = folder.path() + "/song.tune", mp3 = folder.path() + "/song.mp3";
    TestSupport::WriteFile(tune, source);
    const std::string command =
        std::string(TONEMAKE_PROGRAM) + " " + tune + " " + mp3 + " > /dev/null 2> " + folder.path() + "/errors";
    Made made{std::system(command.c_str()), "", {}, 0};
    const std::vector<unsigned char> errors = TestSupport::ReadFile(folder.path() + "/errors");
    made.m_Errors.assign(errors.begin(), errors.end());
    OAL::Mpg123Decoder decoder;
    if (TestSupport::FileExists(mp3) && decoder.Open(Utils::String(mp3.c_str()))) {
        made.m_nRate = decoder.GetRate();
        std::vector<u8> chunk(8192);
        while (const u32 bytes = decoder.Read(chunk.data(), u32(chunk.size())))
            made.m_Pcm.insert(made.m_Pcm.end(), reinterpret_cast<const int16_t*>(chunk.data()),
                              reinterpret_cast<const int16_t*>(chunk.data() + bytes));
    }
    return made;
}

// Rising zero crossings a second over the frames from first to end.
double Pitch(const std::vector<int16_t>& pcm, size_t first, size_t end, u32 nRate)
{
    int nRises = 0;
    for (size_t i = first + 1; i < end; ++i)
        nRises += pcm[i - 1] < 0 && pcm[i] >= 0 ? 1 : 0;
    return nRises * double(nRate) / double(end - first);
}

TEST(ToneMake, ATuneBecomesAnMp3OfItsExactLengthWithItsPitches)
{
    // Four beats at 120 a minute: two seconds, A4 for the first, A5 for the second;
    // a second voice of rests keeps time.
    const Made made = MakeTune("# a test tune\n"
                               "tempo 120\n"
                               "voice sine 0.5\n"
                               "notes A4:2 | A5:2\n"
                               "voice triangle 0.3\n"
                               "notes R R:0.5 R:0.5 | R:2\n");
    ASSERT_EQ(made.m_nStatus, 0) << made.m_Errors;
    ASSERT_EQ(made.m_nRate, 22050u);
    ASSERT_EQ(made.m_Pcm.size(), 2u * 22050u) << "gapless: the exact length, nothing padded";
    EXPECT_NEAR(Pitch(made.m_Pcm, 2205, 19845, made.m_nRate), 440.0, 5.0);
    EXPECT_NEAR(Pitch(made.m_Pcm, 24255, 41895, made.m_nRate), 880.0, 5.0);
    EXPECT_LE(std::abs(made.m_Pcm.front()), 32767 / 32);
    EXPECT_LE(std::abs(made.m_Pcm.back()), 32767 / 32);
    // The notes' own rise and fall: near silence where one ends and the next begins.
    int seam = 0;
    for (size_t i = 22050 - 20; i < 22050 + 20; ++i)
        seam = std::max(seam, std::abs(int(made.m_Pcm[i])));
    EXPECT_LT(seam, 32767 / 8);
}

TEST(ToneMake, BadTunesAreRefusedWithTheReasonAndNoFile)
{
    struct Case
    {
        const char* m_Source;
        const char* m_Reason;
    };
    const Case cases[] = {
        {"tempo 500\nvoice sine 0.5\nnotes C4:8\n", "tempo must be 40 to 300"},
        {"voice organ 0.5\nnotes C4:8\n", "sine, square or triangle"},
        {"voice sine 1.5\nnotes C4:8\n", "level must be 0 to 1"},
        {"notes C4:8\n", "notes come after a voice"},
        {"voice sine 0.5\nnotes H4:8\n", "[H4:8] is no note"},
        {"voice sine 0.5\nnotes C9:8\n", "[C9:8] is no note"},
        {"voice sine 0.5\nnotes C4:0\n", "[C4:0] is no note"},
        {"voice sine 0.5\nnotes C4:2x\n", "[C4:2x] is no note"},
        {"voice sine 0.5\nnotes C4:8\nvoice sine 0.4\nnotes C3:4\n", "voice 2 lasts 4 beats, the first 8"},
        {"voice sine 0.6\nnotes C4:8\nvoice sine 0.6\nnotes C3:8\n", "levels add up to more than 1"},
        {"voice sine 0.5\nnotes C4:2\n", "lasts 1 s, not 2 to 30"},
        {"voice sine 0.5\n", "a voice with notes"},
        {"voice sine 0.5\nnotes C4:8\nloop yes\n", "unknown key [loop]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Source);
        const Made made = MakeTune(c.m_Source);
        EXPECT_NE(made.m_nStatus, 0);
        EXPECT_NE(made.m_Errors.find(c.m_Reason), std::string::npos) << made.m_Errors;
        EXPECT_TRUE(made.m_Pcm.empty()) << "no file";
    }
}

} // namespace
