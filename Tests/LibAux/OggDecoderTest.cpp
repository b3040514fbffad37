// The Ogg Vorbis memory callbacks and the two Ogg decoders over files encoded
// here from known PCM.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <vector>

#include "AudioTestFiles.h"
#include "LibAux/Audio/oal_ALOggSample.h"
#include "LibAux/Audio/oal_ALOggStream.h"
#include "LibAux/Audio/oal_AudioDecodeError.h"
#include "LibAux/Audio/oal_OggMemorySource.h"
#include "SurroundTones.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/WavWriter.h"

namespace {

using AudioTest::Bytes;

const char* const OPEN_FAILED = "Could not read Ogg file from memory";

// An Ogg Vorbis file of a tone.
Bytes ToneOgg(size_t frames, unsigned channels, unsigned rate)
{
    return TestSupport::EncodeOggVorbis(TestSupport::SineTone(frames, channels, rate, 440.0, 0.5), channels, rate);
}

struct SeekCase
{
    const char* what;
    i64 start;
    int origin;
    i64 offset;
    int result;
    i64 position;
};

TEST(OggMemorySource, SeekStopsAtTheEndAndRefusesTheStartAndUnknownOrigins)
{
    const i64 SIZE = 10;
    const i64 BIG = std::numeric_limits<i64>::max();
    const SeekCase cases[] = {
        {"from the start", 3, SEEK_SET, 5, 0, 5},
        {"from the start past the end", 3, SEEK_SET, 100, 0, SIZE},
        {"from the position", 4, SEEK_CUR, 3, 0, 7},
        {"back from the position", 4, SEEK_CUR, -3, 0, 1},
        {"from the position past the end", 4, SEEK_CUR, 100, 0, SIZE},
        {"from the position by the most there is", 4, SEEK_CUR, BIG, 0, SIZE},
        {"to the end, for the length", 4, SEEK_END, 0, 0, SIZE},
        {"back from the end", 4, SEEK_END, -4, 0, 6},
        {"from the end past it", 4, SEEK_END, 7, 0, SIZE},
        {"before the start", 4, SEEK_SET, -1, -1, 4},
        {"back from the position before the start", 4, SEEK_CUR, -5, -1, 4},
        {"back from the end before the start", 4, SEEK_END, -11, -1, 4},
        {"by the least there is", 4, SEEK_CUR, std::numeric_limits<i64>::min(), -1, 4},
        {"an unknown origin", 4, 5, 0, -1, 4},
    };
    const u8 data[SIZE] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.what);
        OAL::OggMemorySource source;
        source.m_pData = data;
        source.m_nSize = SIZE;
        source.m_nPosition = c.start;
        EXPECT_EQ(c.result, OAL::VorbisSeek(&source, c.offset, c.origin));
        EXPECT_EQ(c.position, source.m_nPosition);
        EXPECT_EQ(long(c.position), OAL::VorbisTell(&source));
    }
}

TEST(OggMemorySource, AnUnknownOriginIsReportedOnStandardOutput)
{
    const u8 data[4] = {};
    OAL::OggMemorySource source;
    source.m_pData = data;
    source.m_nSize = 4;
    testing::internal::CaptureStdout();
    OAL::VorbisSeek(&source, 0, 5);
    EXPECT_EQ("*** ERROR *** Unknown seek command in VorbisSeek\n", testing::internal::GetCapturedStdout());
}

TEST(OggMemorySource, ReadCopiesWhatIsLeftAndNothingAtTheEnd)
{
    const u8 data[6] = {10, 11, 12, 13, 14, 15};
    OAL::OggMemorySource source;
    source.m_pData = data;
    source.m_nSize = 6;
    u8 out[8] = {};
    EXPECT_EQ(4u, OAL::VorbisRead(out, 1, 4, &source));
    EXPECT_EQ(13, out[3]);
    EXPECT_EQ(2u, OAL::VorbisRead(out, 2, 3, &source)); // bytes, not items
    EXPECT_EQ(15, out[1]);
    EXPECT_EQ(0u, OAL::VorbisRead(out, 1, 8, &source));
    source.m_nPosition = 0;
    // An item count whose product overflows still copies no more than is there.
    EXPECT_EQ(6u, OAL::VorbisRead(out, 2, std::numeric_limits<size_t>::max(), &source));
    EXPECT_EQ(0, OAL::VorbisClose(&source));
}

TEST(OggSample, DecodesTheWholeSoundToSixteenBitPCM)
{
    struct Case
    {
        unsigned channels, rate;
        size_t frames;
        u32 bytes;
    };
    const Case cases[] = {
        {2, 22050, 44100, 176400}, // 2 s of stereo
        {1, 22050, 44100, 88200},
        {2, 44100, 44100, 176400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        auto stream = AudioTest::MakeStream("tone.ogg", ToneOgg(c.frames, c.channels, c.rate));
        AudioTest::DecoderPtr<OAL::ALOggSample> decoder(new OAL::ALOggSample);
        ASSERT_EQ(1u, decoder->Open(stream.get()));
        stream.reset(); // nothing reads the file after Open
        EXPECT_EQ(OAL::ALFormatInfo::KIND_OGG, decoder->m_Format.m_nKind);
        EXPECT_EQ(c.channels, decoder->m_Format.m_nChannels);
        EXPECT_EQ(c.rate, decoder->m_Format.m_nFrequency);
        EXPECT_EQ(16u, decoder->m_Format.m_nBitsPerSample);
        EXPECT_EQ(0, decoder->m_Format.m_bExtensible);
        EXPECT_EQ(c.bytes, decoder->GetSize());
        ASSERT_NE(nullptr, decoder->GetData());
    }
}

TEST(OggDecoders, RaiseForWhatIsNotOggVorbis)
{
    const Bytes wav = TestSupport::WritePcmWav(1, 8000, 8, Bytes(100, 1));
    const Bytes whole = ToneOgg(2000, 1, 8000);
    const Bytes cut(whole.begin(), whole.begin() + 40);
    for (const Bytes& file : {wav, cut, Bytes()}) {
        auto stream = AudioTest::MakeStream("bad.ogg", file);
        AudioTest::DecoderPtr<OAL::ALOggSample> sample(new OAL::ALOggSample);
        try {
            sample->Open(stream.get());
            ADD_FAILURE() << "the sample opened";
        } catch (const OAL::AudioDecodeError& error) {
            EXPECT_STREQ(OPEN_FAILED, error.what());
        }
        AudioTest::DecoderPtr<OAL::ALOggStream> chunks(new OAL::ALOggStream);
        try {
            chunks->Open(stream.get());
            ADD_FAILURE() << "the stream opened";
        } catch (const OAL::AudioDecodeError& error) {
            EXPECT_STREQ(OPEN_FAILED, error.what());
        }
        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
        u32 count = 7;
        EXPECT_EQ(0u, chunks->Read(chunk.data(), &count));
        EXPECT_EQ(0u, count);
    }
}

// The size is checked before anything is allocated: a sound past the limit
// is refused, never cut to 32 bits (libvorbisfile itself keeps the stated
// length of a file within what its last packets hold).
TEST(OggSample, RefusesASoundPastTheLimit)
{
    const Bytes ogg = ToneOgg(22050, 2, 22050); // 88200 bytes of PCM
    for (u32 limit : {88200u, 88199u}) {
        SCOPED_TRACE(limit);
        auto stream = AudioTest::MakeStream("tone.ogg", ogg);
        AudioTest::DecoderPtr<OAL::ALOggSample> decoder(new OAL::ALOggSample(limit));
        if (limit == 88200u) {
            ASSERT_EQ(1u, decoder->Open(stream.get()));
            EXPECT_EQ(88200u, decoder->GetSize());
            continue;
        }
        try {
            decoder->Open(stream.get());
            ADD_FAILURE() << "opened";
        } catch (const OAL::AudioDecodeError& error) {
            EXPECT_STREQ("Ogg sample too long to decode whole", error.what());
        }
    }
}

// A last page that states more frames than the sound holds: the decoding
// stops at what is there and reports only what it filled.
TEST(OggSample, AStatedLengthPastTheSoundDeliversWhatDecodes)
{
    const Bytes ogg = TestSupport::WithLastGranule(ToneOgg(22050, 2, 22050), 30000);
    auto stream = AudioTest::MakeStream("long.ogg", ogg);
    AudioTest::DecoderPtr<OAL::ALOggSample> decoder(new OAL::ALOggSample);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    EXPECT_GE(decoder->GetSize(), 22050u * 4);
    EXPECT_LE(decoder->GetSize(), 30000u * 4);
}

// What the stream delivers, chunk by chunk, until a Read answers 0.
std::vector<Bytes> ReadAllChunks(OAL::ALOggStream& decoder)
{
    std::vector<Bytes> chunks;
    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    for (;;) {
        u32 count = 0;
        const u32 result = decoder.Read(chunk.data(), &count);
        EXPECT_EQ(result != 0, count != 0);
        if (result == 0)
            return chunks;
        chunks.emplace_back(chunk.begin(), chunk.begin() + count);
    }
}

TEST(OggStream, DeliversFullChunksAndTheSamePCMAsTheSample)
{
    const Bytes ogg = ToneOgg(44100, 2, 22050);
    auto stream = AudioTest::MakeStream("tone.ogg", ogg);
    AudioTest::DecoderPtr<OAL::ALOggSample> sample(new OAL::ALOggSample);
    ASSERT_EQ(1u, sample->Open(stream.get()));
    AudioTest::DecoderPtr<OAL::ALOggStream> decoder(new OAL::ALOggStream);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    stream.reset(); // the stream decoder keeps its own copy
    EXPECT_EQ(2u, decoder->m_Format.m_nChannels);
    EXPECT_EQ(22050u, decoder->m_Format.m_nFrequency);

    const std::vector<Bytes> chunks = ReadAllChunks(*decoder);
    ASSERT_EQ(6u, chunks.size()); // 176400 bytes: five full chunks and 12560
    Bytes all;
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (i + 1 < chunks.size()) {
            EXPECT_EQ(32768u, chunks[i].size());
        }
        all.insert(all.end(), chunks[i].begin(), chunks[i].end());
    }
    EXPECT_EQ(176400u - 5 * 32768u, chunks.back().size());
    EXPECT_EQ(AudioTest::MD5(sample->GetData(), sample->GetSize()), AudioTest::MD5(all));

    decoder->Rewind();
    std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
    u32 count = 0;
    EXPECT_EQ(1u, decoder->Read(chunk.data(), &count));
    ASSERT_EQ(32768u, count);
    EXPECT_EQ(AudioTest::MD5(chunks[0]), AudioTest::MD5(chunk.data(), count));
}

// A chunk larger than whole frames used to end in a request smaller than one
// frame, which libvorbisfile fails: every chunk of a 5.1 stream was dropped.
// Now each layout comes whole through both decoders, with every channel of a
// surround layout in OpenAL's order (the others as Vorbis has them).
TEST(OggDecoders, EveryLayoutComesWholeWithItsChannelsInOpenALOrder)
{
    const unsigned RATE = 22050;
    const size_t FRAMES = 16384;
    for (const AudioTest::SurroundLayout& layout : AudioTest::SurroundLayouts()) {
        SCOPED_TRACE(layout.name);
        const size_t channels = layout.vorbis.size();
        const Bytes ogg = AudioTest::SurroundOgg(layout, FRAMES, RATE);
        auto stream = AudioTest::MakeStream("surround.ogg", ogg);
        AudioTest::DecoderPtr<OAL::ALOggSample> sample(new OAL::ALOggSample);
        ASSERT_EQ(1u, sample->Open(stream.get()));
        AudioTest::DecoderPtr<OAL::ALOggStream> decoder(new OAL::ALOggStream);
        ASSERT_EQ(1u, decoder->Open(stream.get()));
        EXPECT_EQ(channels, decoder->m_Format.m_nChannels);
        const Bytes pcm(sample->GetData(), sample->GetData() + sample->GetSize());
        ASSERT_EQ(FRAMES * channels * 2, pcm.size());

        const std::vector<Bytes> chunks = ReadAllChunks(*decoder);
        const size_t frameBytes = channels * 2;
        const size_t fullChunk = OAL::AUDIO_STREAM_CHUNK - OAL::AUDIO_STREAM_CHUNK % frameBytes;
        ASSERT_EQ((pcm.size() + fullChunk - 1) / fullChunk, chunks.size());
        Bytes all;
        for (size_t i = 0; i < chunks.size(); ++i) {
            if (i + 1 < chunks.size()) {
                EXPECT_EQ(fullChunk, chunks[i].size()) << "chunk " << i;
            }
            all.insert(all.end(), chunks[i].begin(), chunks[i].end());
        }
        EXPECT_EQ(AudioTest::MD5(pcm), AudioTest::MD5(all)) << "the stream and the sample differ";

        const std::vector<std::string>& order = layout.openAL.empty() ? layout.vorbis : layout.openAL;
        const std::vector<float> samples = AudioTest::Expected(pcm, 0, pcm.size());
        for (size_t c = 0; c < channels; ++c) {
            SCOPED_TRACE(testing::Message() << "channel " << c << " (" << order[c] << ")");
            const AudioTest::Tone tone =
                AudioTest::StrongestTone(AudioTest::ChannelOf(samples, channels, c), RATE, AudioTest::SurroundTones(channels));
            EXPECT_EQ(AudioTest::ToneOfSpeaker(layout, order[c]), tone.frequency);
            EXPECT_GT(tone.margin, 100.0);
        }
    }
}

} // namespace
