// The WAV chunk walk and the two WAV decoders: chunks in any order, pad bytes,
// lying sizes, and the stream's chunking.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestFiles.h"
#include "LibAux/Audio/oal_ALWavSample.h"
#include "LibAux/Audio/oal_ALWavStream.h"
#include "LibAux/Audio/oal_WavFile.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/WavWriter.h"

namespace {

using AudioTest::Bytes;
using TestSupport::WavChunk;
using TestSupport::WavFmtBody;

const unsigned PCM = 1;
const unsigned EXTENSIBLE = 0xFFFE;

struct WalkCase
{
    const char* what;
    Bytes file;
    bool isWav;
    // expected layout
    unsigned channels, rate, bits, extensible;
    bool hasData;
    size_t dataStart, dataSize;
};

// Offset of a chunk body: 12 bytes of RIFF header, then each earlier chunk's
// 8-byte header, body and pad.
size_t BodyAfter(std::initializer_list<size_t> earlierBodies)
{
    size_t offset = 12;
    for (size_t body : earlierBodies)
        offset += 8 + body + (body & 1);
    return offset + 8;
}

std::vector<WalkCase> WalkCases()
{
    const Bytes pcm = TestSupport::PatternBytes(100);
    const Bytes odd = TestSupport::PatternBytes(7, 2);
    std::vector<WalkCase> cases;
    cases.push_back({"plain fmt then data", TestSupport::WritePcmWav(2, 22050, 16, pcm), true, 2, 22050, 16, 0,
                     true, BodyAfter({16}), 100});
    cases.push_back({"LIST, data, then fmt",
                     TestSupport::WriteWav({{"LIST", odd}, {"data", pcm}, {"fmt ", WavFmtBody(PCM, 1, 8000, 8)}}), true,
                     1, 8000, 8, 0, true, BodyAfter({7}), 100});
    cases.push_back({"the pad byte after an odd chunk",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 11025, 16)}, {"junk", odd}, {"data", pcm}}),
                     true, 1, 11025, 16, 0, true, BodyAfter({16, 7}), 100});
    cases.push_back({"the last data chunk wins",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 2, 44100, 16)},
                                            {"data", Bytes(40, 1)},
                                            {"data", Bytes(24, 2)}}),
                     true, 2, 44100, 16, 0, true, BodyAfter({16, 40}), 24});
    cases.push_back({"extensible 40-byte fmt",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(EXTENSIBLE, 4, 48000, 16, 40)}, {"data", pcm}}), true,
                     4, 48000, 16, 1, true, BodyAfter({40}), 100});
    cases.push_back({"18-byte fmt", TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 2, 32000, 8, 18)}, {"data", pcm}}),
                     true, 2, 32000, 8, 0, true, BodyAfter({18}), 100});
    cases.push_back({"48-byte fmt is skipped",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 16)},
                                            {"fmt ", WavFmtBody(PCM, 2, 44100, 16, 48)},
                                            {"data", pcm}}),
                     true, 1, 8000, 16, 0, true, BodyAfter({16, 48}), 100});
    cases.push_back({"fmt shorter than 16 bytes is skipped",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 2, 44100, 16, 14)}, {"data", pcm}}), true, 0, 0, 0,
                     0, true, BodyAfter({14}), 100});
    cases.push_back({"a later fmt overrides, an unknown tag leaves it",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)},
                                            {"fmt ", WavFmtBody(PCM, 2, 22050, 16)},
                                            {"fmt ", WavFmtBody(3, 1, 96000, 32)},
                                            {"data", pcm}}),
                     true, 2, 22050, 16, 0, true, BodyAfter({16, 16, 16}), 100});
    cases.push_back({"data stated past the end is cut",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)}, {"data", pcm, 5000u}}), true, 1,
                     8000, 8, 0, true, BodyAfter({16}), 100});
    cases.push_back({"fmt stated past the end is ignored",
                     TestSupport::WriteWav({{"data", pcm}, {"fmt ", WavFmtBody(PCM, 1, 8000, 8), 40u}}), true, 0, 0, 0,
                     0, true, BodyAfter({}), 100});
    cases.push_back({"a 4 GB chunk size does not wrap back into the file",
                     TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)},
                                            {"huge", Bytes(4, 0), 0xFFFFFFF0u},
                                            {"data", pcm}}),
                     true, 1, 8000, 8, 0, false, 0, 0});
    Bytes tail = TestSupport::WritePcmWav(1, 8000, 8, pcm);
    tail.insert(tail.end(), {'d', 'a', 't', 'a', 9});
    cases.push_back({"fewer than 8 bytes after the last chunk", tail, true, 1, 8000, 8, 0, true, BodyAfter({16}), 100});
    cases.push_back({"no chunks at all", TestSupport::WriteWav({}), true, 0, 0, 0, 0, false, 0, 0});
    Bytes notWave = TestSupport::WritePcmWav(1, 8000, 8, pcm);
    notWave[8] = 'A';
    cases.push_back({"no WAVE at 8", notWave, false, 0, 0, 0, 0, false, 0, 0});
    Bytes notRiff = TestSupport::WritePcmWav(1, 8000, 8, pcm);
    notRiff[0] = 'X';
    cases.push_back({"no RIFF at 0", notRiff, false, 0, 0, 0, 0, false, 0, 0});
    cases.push_back({"eleven bytes", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, false, 0, 0, 0, 0, false, 0, 0});
    return cases;
}

TEST(WavChunkWalk, FindsTheFormatAndTheDataOfEveryLayout)
{
    TestSupport::LogCapture log;
    for (const WalkCase& c : WalkCases()) {
        SCOPED_TRACE(c.what);
        // An exact-size heap copy, so a read past the end is caught.
        std::vector<u8> bytes(c.file.begin(), c.file.end());
        OAL::WavFileLayout layout;
        ASSERT_EQ(c.isWav, OAL::ReadWavLayout("test.wav", bytes.data(), u32(bytes.size()), layout));
        if (!c.isWav)
            continue;
        EXPECT_EQ(OAL::ALFormatInfo::KIND_WAV, layout.m_Format.m_nKind);
        EXPECT_EQ(c.channels, layout.m_Format.m_nChannels);
        EXPECT_EQ(c.rate, layout.m_Format.m_nFrequency);
        EXPECT_EQ(c.bits, layout.m_Format.m_nBitsPerSample);
        EXPECT_EQ(c.extensible, layout.m_Format.m_bExtensible);
        EXPECT_EQ(c.hasData, layout.m_bHasData);
        if (c.hasData) {
            EXPECT_EQ(c.dataStart, layout.m_nDataStart);
            EXPECT_EQ(c.dataSize, layout.m_nDataSize);
        }
    }
}

// A "fmt " chunk of another tag than PCM describes the file, so that its
// refusal can name it, but never replaces a PCM chunk; a PCM chunk longer
// than 40 bytes is still skipped.
TEST(WavChunkWalk, ChunksOfOtherTagsDescribeTheFileUntilAPCMChunkComes)
{
    using TestSupport::WavExtensibleFmtBody;
    const Bytes pcm = TestSupport::PatternBytes(40);
    const struct
    {
        const char* what;
        std::vector<WavChunk> chunks;
        unsigned tag, subFormat, channels, rate, bits, extensible;
    } cases[] = {
        {"mu-law", {{"fmt ", WavFmtBody(7, 1, 8000, 8, 18)}, {"data", pcm}}, 7, 0, 1, 8000, 8, 0},
        {"MS ADPCM, 50 bytes", {{"fmt ", WavFmtBody(2, 2, 44100, 4, 50)}, {"data", pcm}}, 2, 0, 2, 44100, 4, 0},
        {"float, then PCM", {{"fmt ", WavFmtBody(3, 2, 44100, 32)}, {"fmt ", WavFmtBody(PCM, 1, 8000, 16)}},
         PCM, 0, 1, 8000, 16, 0},
        {"PCM, then float", {{"fmt ", WavFmtBody(PCM, 1, 8000, 16)}, {"fmt ", WavFmtBody(3, 2, 44100, 32)}},
         PCM, 0, 1, 8000, 16, 0},
        {"A-law, then IMA ADPCM", {{"fmt ", WavFmtBody(6, 1, 8000, 8)}, {"fmt ", WavFmtBody(0x11, 2, 22050, 4, 20)}},
         0x11, 0, 2, 22050, 4, 0},
        {"extensible float", {{"fmt ", WavExtensibleFmtBody(3, 2, 48000, 32)}}, EXTENSIBLE, 3, 2, 48000, 32, 1},
        {"extensible of 18 bytes: no sub-format", {{"fmt ", WavFmtBody(EXTENSIBLE, 2, 48000, 24, 18)}}, EXTENSIBLE, 0,
         2, 48000, 24, 1},
        {"a 48-byte PCM chunk alone", {{"fmt ", WavFmtBody(PCM, 2, 44100, 16, 48)}}, 0, 0, 0, 0, 0, 0},
        {"no fmt chunk", {{"data", pcm}}, 0, 0, 0, 0, 0, 0},
    };
    TestSupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = TestSupport::WriteWav(c.chunks);
        OAL::WavFileLayout layout;
        ASSERT_TRUE(OAL::ReadWavLayout("test.wav", file.data(), u32(file.size()), layout));
        EXPECT_EQ(c.tag, layout.m_Format.m_nFormatTag);
        EXPECT_EQ(c.subFormat, layout.m_Format.m_nSubFormat);
        EXPECT_EQ(c.channels, layout.m_Format.m_nChannels);
        EXPECT_EQ(c.rate, layout.m_Format.m_nFrequency);
        EXPECT_EQ(c.bits, layout.m_Format.m_nBitsPerSample);
        EXPECT_EQ(c.extensible, layout.m_Format.m_bExtensible);
    }
    EXPECT_TRUE(log.has("WAV [test.wav]: the \"fmt \" chunk is longer than 40 bytes (48); ignored."));
}

TEST(WavChunkWalk, DamagedChunksAreLogged)
{
    TestSupport::LogCapture log;
    OAL::WavFileLayout layout;
    const Bytes cut = TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)}, {"data", Bytes(10, 1), 100u}});
    ASSERT_TRUE(OAL::ReadWavLayout("cut.wav", cut.data(), u32(cut.size()), layout));
    EXPECT_TRUE(log.has("WAV [cut.wav]: the \"data\" chunk runs past the end of the file; cut to 10 bytes."));
    const Bytes shortFmt = TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8, 12)}});
    ASSERT_TRUE(OAL::ReadWavLayout("short.wav", shortFmt.data(), u32(shortFmt.size()), layout));
    EXPECT_TRUE(log.has("WAV [short.wav]: the \"fmt \" chunk is too short (12 bytes); ignored."));
}

// 70000 bytes of stereo 16-bit PCM behind a LIST chunk, its "fmt " after it.
Bytes SeventyThousandByteWav()
{
    return TestSupport::WriteWav({{"LIST", TestSupport::PatternBytes(13, 7)},
                                  {"data", TestSupport::PatternBytes(70000, 3)},
                                  {"fmt ", WavFmtBody(PCM, 2, 22050, 16)}});
}

TEST(WavStream, DeliversFullChunksThenTheRestThenNothing)
{
    const Bytes pcm = TestSupport::PatternBytes(70000, 3);
    auto stream = AudioTest::MakeStream("long.wav", SeventyThousandByteWav());
    AudioTest::DecoderPtr<OAL::ALWavStream> decoder(new OAL::ALWavStream);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    stream.reset(); // the decoder keeps its own copy
    EXPECT_EQ(OAL::ALFormatInfo::KIND_WAV, decoder->m_Format.m_nKind);
    EXPECT_EQ(2u, decoder->m_Format.m_nChannels);
    EXPECT_EQ(22050u, decoder->m_Format.m_nFrequency);
    EXPECT_EQ(16u, decoder->m_Format.m_nBitsPerSample);

    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    Bytes delivered;
    std::vector<u32> sizes;
    std::vector<u32> results;
    for (int i = 0; i < 4; ++i) {
        u32 count = 12345;
        results.push_back(decoder->Read(chunk.data(), &count));
        sizes.push_back(count);
        delivered.insert(delivered.end(), chunk.begin(), chunk.begin() + count);
    }
    EXPECT_EQ((std::vector<u32>{32768, 32768, 4464, 0}), sizes);
    EXPECT_EQ((std::vector<u32>{1, 1, 1, 0}), results);
    EXPECT_EQ(AudioTest::MD5(pcm), AudioTest::MD5(delivered));

    decoder->Rewind();
    u32 count = 0;
    EXPECT_EQ(1u, decoder->Read(chunk.data(), &count));
    EXPECT_EQ(32768u, count);
    EXPECT_EQ(AudioTest::MD5(pcm.data(), 32768), AudioTest::MD5(chunk.data(), 32768));
}

TEST(WavStream, ExactlyOneChunkComesInOneRead)
{
    auto stream = AudioTest::MakeStream("one.wav", TestSupport::WritePcmWav(1, 8000, 16, Bytes(32768, 5)));
    AudioTest::DecoderPtr<OAL::ALWavStream> decoder(new OAL::ALWavStream);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    u32 count = 0;
    EXPECT_EQ(1u, decoder->Read(chunk.data(), &count));
    EXPECT_EQ(32768u, count);
    EXPECT_EQ(0u, decoder->Read(chunk.data(), &count));
    EXPECT_EQ(0u, count);
}

TEST(WavStream, ACutDataChunkStreamsWhatIsThere)
{
    TestSupport::LogCapture log;
    const Bytes pcm = TestSupport::PatternBytes(1000, 9);
    auto stream = AudioTest::MakeStream(
        "cut.wav", TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)}, {"data", pcm, 0x7FFFFFFFu}}));
    AudioTest::DecoderPtr<OAL::ALWavStream> decoder(new OAL::ALWavStream);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    u32 count = 0;
    EXPECT_EQ(1u, decoder->Read(chunk.data(), &count));
    ASSERT_EQ(1000u, count);
    EXPECT_EQ(AudioTest::MD5(pcm), AudioTest::MD5(chunk.data(), count));
    EXPECT_EQ(0u, decoder->Read(chunk.data(), &count));
}

TEST(WavSample, CopiesTheDataChunk)
{
    const Bytes pcm = TestSupport::PatternBytes(3001, 4);
    auto stream = AudioTest::MakeStream("odd.wav", TestSupport::WriteWav({{"data", pcm}, {"fmt ", WavFmtBody(PCM, 1, 8000, 8)}}));
    AudioTest::DecoderPtr<OAL::ALWavSample> decoder(new OAL::ALWavSample);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    stream.reset();
    ASSERT_EQ(pcm.size(), decoder->GetSize());
    EXPECT_EQ(AudioTest::MD5(pcm), AudioTest::MD5(decoder->GetData(), decoder->GetSize()));
    EXPECT_EQ(1u, decoder->m_Format.m_nChannels);
    EXPECT_EQ(8u, decoder->m_Format.m_nBitsPerSample);
}

TEST(WavSample, WithoutDataItDeliversNothing)
{
    auto stream = AudioTest::MakeStream("empty.wav", TestSupport::WriteWav({{"fmt ", WavFmtBody(PCM, 1, 8000, 8)}}));
    AudioTest::DecoderPtr<OAL::ALWavSample> decoder(new OAL::ALWavSample);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    EXPECT_EQ(0u, decoder->GetSize());
    EXPECT_EQ(nullptr, decoder->GetData());
}

TEST(WavDecoders, RefuseWhatIsNotAWavFile)
{
    Bytes notWave = TestSupport::WritePcmWav(1, 8000, 8, Bytes(10, 1));
    notWave[9] = 'E';
    for (const Bytes& file : {notWave, Bytes{'R', 'I', 'F', 'F'}, Bytes()}) {
        auto stream = AudioTest::MakeStream("bad.wav", file);
        AudioTest::DecoderPtr<OAL::ALWavSample> sample(new OAL::ALWavSample);
        EXPECT_EQ(0u, sample->Open(stream.get()));
        AudioTest::DecoderPtr<OAL::ALWavStream> chunks(new OAL::ALWavStream);
        EXPECT_EQ(0u, chunks->Open(stream.get()));
        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
        u32 count = 1;
        EXPECT_EQ(0u, chunks->Read(chunk.data(), &count));
        EXPECT_EQ(0u, count);
    }
}

} // namespace
