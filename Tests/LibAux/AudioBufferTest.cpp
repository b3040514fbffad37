// Audio buffers over OpenAL: the format table, whole samples and two-buffer
// streams read back sample for sample through a loopback device, and the
// failures that must leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALOggSample.h"
#include "LoopbackContext.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/WavWriter.h"

namespace {

using AudioTest::Bytes;
using AudioTest::Expected;
using AudioTest::ExpectSamples;
using AudioTest::StereoPCM;
using OAL::ALAudioBuffer;
using OAL::ALFormatInfo;

const int RATE = 22050;

// ---- the format table ---------------------------------------------------------------

std::vector<std::string> g_AskedNames;

int RecordingLookup(const char* name)
{
    g_AskedNames.push_back(name);
    return 0x7000 + int(g_AskedNames.size());
}

struct FormatCase
{
    u32 kind, channels, bits;
    u8 extensible;
    const char* askedName; // null: no name is asked
    u32 format;            // when no name is asked
};

TEST(ALAudioBufferFormats, PickTheOpenALFormatFromTheDecoderFormat)
{
    const u32 OGG = ALFormatInfo::KIND_OGG, WAV = ALFormatInfo::KIND_WAV;
    const FormatCase cases[] = {
        {OGG, 1, 16, 0, nullptr, 0x1101},
        {OGG, 2, 16, 0, nullptr, 0x1103},
        {OGG, 1, 8, 1, nullptr, 0x1101}, // bits and the flag are not consulted for Ogg
        {OGG, 4, 16, 0, "AL_FORMAT_QUAD16", 0},
        {OGG, 6, 16, 0, "AL_FORMAT_51CHN16", 0},
        {OGG, 7, 16, 0, "AL_FORMAT_61CHN16", 0},
        {OGG, 8, 16, 0, "AL_FORMAT_71CHN16", 0},
        {OGG, 3, 16, 0, nullptr, 0},
        {OGG, 5, 16, 0, nullptr, 0},
        {OGG, 9, 16, 0, nullptr, 0},
        {WAV, 1, 16, 0, "AL_FORMAT_MONO16", 0},
        {WAV, 1, 16, 1, "AL_FORMAT_MONO16", 0},
        {WAV, 1, 8, 0, "AL_FORMAT_MONO8", 0},
        {WAV, 1, 4, 0, "AL_FORMAT_MONO_IMA4", 0},
        {WAV, 2, 16, 1, "AL_FORMAT_STEREO16", 0},
        {WAV, 2, 8, 0, "AL_FORMAT_STEREO8", 0},
        {WAV, 2, 4, 0, "AL_FORMAT_STEREO_IMA4", 0},
        {WAV, 4, 16, 0, "AL_FORMAT_QUAD16", 0},
        {WAV, 4, 16, 1, nullptr, 0},
        {WAV, 6, 16, 0, nullptr, 0},
        {WAV, 2, 24, 0, nullptr, 0},
        {WAV, 0, 0, 0, nullptr, 0},
        {7, 2, 16, 0, nullptr, 0},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.channels << " channels, " << c.bits
                                        << " bits, extensible " << int(c.extensible));
        ALFormatInfo info;
        info.m_nKind = c.kind;
        info.m_nChannels = c.channels;
        info.m_nBitsPerSample = c.bits;
        info.m_bExtensible = c.extensible;
        g_AskedNames.clear();
        const u32 format = ALAudioBuffer::GetALFormat(info, RecordingLookup);
        if (c.askedName) {
            ASSERT_EQ(1u, g_AskedNames.size());
            EXPECT_EQ(c.askedName, g_AskedNames[0]);
            EXPECT_EQ(0x7001u, format);
        } else {
            EXPECT_TRUE(g_AskedNames.empty());
            EXPECT_EQ(c.format, format);
        }
    }
}

// Only PCM goes to OpenAL as the file holds it: another WAV tag (or an
// extensible file of another sub-format) gets no format, whatever its channels
// and bits would match.
TEST(ALAudioBufferFormats, OnlyPCMTagsOfWavFilesGetAFormat)
{
    const struct
    {
        u32 tag, subFormat, channels, bits;
        bool format;
    } cases[] = {
        {ALFormatInfo::WAV_TAG_PCM, 0, 1, 8, true},         {ALFormatInfo::WAV_TAG_EXTENSIBLE, 0, 1, 8, true},
        {ALFormatInfo::WAV_TAG_EXTENSIBLE, 1, 1, 8, true},  {ALFormatInfo::WAV_TAG_EXTENSIBLE, 7, 1, 8, false},
        {ALFormatInfo::WAV_TAG_EXTENSIBLE, 3, 2, 16, false}, {7, 0, 1, 8, false},
        {6, 0, 2, 8, false},                                 {0x11, 0, 1, 4, false},
        {3, 0, 2, 16, false},                                {ALFormatInfo::WAV_TAG_NONE, 0, 1, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << ", sub-format " << c.subFormat);
        ALFormatInfo info;
        info.m_nKind = ALFormatInfo::KIND_WAV;
        info.m_nFormatTag = c.tag;
        info.m_nSubFormat = c.subFormat;
        info.m_bExtensible = c.tag == ALFormatInfo::WAV_TAG_EXTENSIBLE ? 1 : 0;
        info.m_nChannels = c.channels;
        info.m_nBitsPerSample = c.bits;
        g_AskedNames.clear();
        EXPECT_EQ(c.format, ALAudioBuffer::GetALFormat(info, RecordingLookup) != 0);
    }
}

TEST(ALAudioBufferFormats, NamesAreAskedOfOpenAL)
{
    ALFormatInfo info;
    info.m_nKind = ALFormatInfo::KIND_WAV;
    info.m_nChannels = 1;
    info.m_nBitsPerSample = 16;
    EXPECT_EQ(0x1101u, ALAudioBuffer::GetALFormat(info));
    info.m_nChannels = 4;
    EXPECT_EQ(u32(alGetEnumValue("AL_FORMAT_QUAD16")), ALAudioBuffer::GetALFormat(info));
}

// ---- buffers on a loopback device ---------------------------------------------------

struct ReleaseBuffer
{
    void operator()(ALAudioBuffer* buffer) const { buffer->Release(); }
};
typedef std::unique_ptr<ALAudioBuffer, ReleaseBuffer> BufferPtr;

ALint BufferSize(ALuint name)
{
    ALint size = -1;
    alGetBufferi(name, AL_SIZE, &size);
    return size;
}

class ALAudioBufferTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Loopback.IsReady()); }

    void TearDown() override
    {
        // Every test leaves OpenAL without a pending error.
        EXPECT_FALSE(OAL::CheckALError(Utils::String("test"), true));
    }

    BufferPtr NewBuffer(const char* name)
    {
        return BufferPtr(static_cast<ALAudioBuffer*>(m_Desc.Create(Utils::String(name), 1)));
    }

    // A buffer loaded from the bytes under the name, with the mode word.
    BufferPtr Load(const char* name, const Bytes& file, u64 mode, u32* result = nullptr)
    {
        BufferPtr buffer = NewBuffer(name);
        auto stream = AudioTest::MakeStream(name, file);
        const u32 loaded = buffer->Load(stream.get(), mode);
        if (result)
            *result = loaded;
        return buffer;
    }

    // Plays the OpenAL buffers queued on an unpanned source and renders the frames.
    std::vector<float> PlayQueued(std::vector<ALuint> names, int frames)
    {
        const ALuint source = AudioTest::LoopbackContext::DirectSource();
        alSourceQueueBuffers(source, ALsizei(names.size()), names.data());
        alSourcePlay(source);
        std::vector<float> out = m_Loopback.Render(frames);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        return out;
    }

    AudioTest::LoopbackContext m_Loopback{RATE};
    OAL::ALBufferDesc m_Desc;
};

TEST_F(ALAudioBufferTest, ADescriptorMakesUnloadedBuffers)
{
    EXPECT_EQ(1u, m_Desc.GetTypeId());
    EXPECT_EQ("ALAudioBuffer", m_Desc.GetTypeName());
    BufferPtr buffer = NewBuffer("a.wav");
    EXPECT_EQ("a.wav", buffer->GetName());
    EXPECT_EQ(&m_Desc, buffer->GetResourceDesc());
    EXPECT_EQ(1u, buffer->GetSharingMode());
    EXPECT_EQ(1u, buffer->GetLoadParam());
    EXPECT_EQ(0u, buffer->GetLoadState());
    EXPECT_FALSE(buffer->IsStream());
}

TEST_F(ALAudioBufferTest, AWholeSamplePlaysItsPCMExactly)
{
    const Bytes pcm = StereoPCM(8000);
    u32 result = 31;
    BufferPtr buffer = Load("tone.wav", TestSupport::WritePcmWav(2, RATE, 16, pcm), 0, &result);
    ASSERT_EQ(0u, result);
    EXPECT_EQ(4u, buffer->GetLoadState());
    EXPECT_TRUE(buffer->IsLoadDone());
    EXPECT_FALSE(buffer->IsStream());
    EXPECT_EQ(1u, buffer->GetLoadParam());
    EXPECT_EQ(0x1103u, buffer->GetFormat());
    ASSERT_NE(0u, buffer->GetALBuffers()[0]);
    EXPECT_EQ(0u, buffer->GetALBuffers()[1]);
    EXPECT_EQ(8000, BufferSize(buffer->GetALBuffers()[0]));
    ExpectSamples(Expected(pcm, 0, pcm.size()), PlayQueued({buffer->GetALBuffers()[0]}, 2000));

    // Nothing to stream from a whole sample.
    EXPECT_EQ(0u, buffer->FillStreamBuffer(buffer->GetALBuffers()[0]));
    buffer->RewindStream();
    EXPECT_EQ(8000, BufferSize(buffer->GetALBuffers()[0]));
}

TEST_F(ALAudioBufferTest, AnOggSampleUploadsWhatItsDecoderGives)
{
    const Bytes ogg = TestSupport::EncodeOggVorbis(TestSupport::SineTone(4410, 2, RATE, 300.0, 0.4), 2, RATE);
    auto stream = AudioTest::MakeStream("tone.ogg", ogg);
    AudioTest::DecoderPtr<OAL::ALOggSample> decoder(new OAL::ALOggSample);
    ASSERT_EQ(1u, decoder->Open(stream.get()));
    const Bytes pcm(decoder->GetData(), decoder->GetData() + decoder->GetSize());

    u32 result = 31;
    BufferPtr buffer = Load("tone.ogg", ogg, ALAudioBuffer::MODE_SAMPLE, &result);
    ASSERT_EQ(0u, result);
    EXPECT_EQ(0x1103u, buffer->GetFormat());
    EXPECT_EQ(ALint(pcm.size()), BufferSize(buffer->GetALBuffers()[0]));
    ExpectSamples(Expected(pcm, 0, pcm.size()), PlayQueued({buffer->GetALBuffers()[0]}, 4410));
}

TEST_F(ALAudioBufferTest, AStreamQueuesTwoChunksAndRefillsFromWhereItIs)
{
    const Bytes pcm = StereoPCM(70000);
    u32 result = 31;
    BufferPtr buffer = Load("long.wav", TestSupport::WritePcmWav(2, RATE, 16, pcm), ALAudioBuffer::MODE_STREAM, &result);
    ASSERT_EQ(0u, result);
    EXPECT_TRUE(buffer->IsStream());
    EXPECT_EQ(2u, buffer->GetLoadParam());
    const ALuint first = buffer->GetALBuffers()[0], second = buffer->GetALBuffers()[1];
    ASSERT_NE(0u, first);
    ASSERT_NE(0u, second);
    EXPECT_EQ(32768, BufferSize(first));
    EXPECT_EQ(32768, BufferSize(second));
    ExpectSamples(Expected(pcm, 0, 65536), PlayQueued({first, second}, 16384));

    EXPECT_NE(0u, buffer->FillStreamBuffer(first));
    EXPECT_EQ(4464, BufferSize(first));
    ExpectSamples(Expected(pcm, 65536, 4464), PlayQueued({first}, 1116));
    EXPECT_EQ(0u, buffer->FillStreamBuffer(second)); // the end: nothing uploaded
    EXPECT_EQ(32768, BufferSize(second));

    buffer->RewindStream();
    EXPECT_NE(0u, buffer->FillStreamBuffer(first));
    EXPECT_EQ(32768, BufferSize(first));
    ExpectSamples(Expected(pcm, 0, 32768), PlayQueued({first}, 8192));
}

TEST_F(ALAudioBufferTest, AStreamShorterThanOneChunkLeavesTheSecondBufferEmpty)
{
    for (const char* name : {"short.wav", "short.ogg"}) {
        SCOPED_TRACE(name);
        const bool wav = std::string(name).find(".wav") != std::string::npos;
        const Bytes file = wav ? TestSupport::WritePcmWav(1, RATE, 16, StereoPCM(3000))
                               : TestSupport::EncodeOggVorbis(TestSupport::SineTone(2000, 1, RATE, 500, 0.3), 1, RATE);
        u32 result = 31;
        BufferPtr buffer = Load(name, file, ALAudioBuffer::MODE_STREAM, &result);
        ASSERT_EQ(0u, result);
        EXPECT_EQ(0x1101u, buffer->GetFormat());
        EXPECT_EQ(wav ? 3000 : 4000, BufferSize(buffer->GetALBuffers()[0]));
        EXPECT_EQ(0, BufferSize(buffer->GetALBuffers()[1]));
        EXPECT_EQ(0u, buffer->FillStreamBuffer(buffer->GetALBuffers()[1]));
    }
}

// A cut-short file ends inside a frame; OpenAL would refuse the whole upload.
TEST_F(ALAudioBufferTest, AnUploadEndingInsideAFrameKeepsTheWholeFrames)
{
    const Bytes pcm = StereoPCM(1003);
    for (u64 mode : {u64(ALAudioBuffer::MODE_SAMPLE), u64(ALAudioBuffer::MODE_STREAM)}) {
        SCOPED_TRACE(mode);
        u32 result = 31;
        BufferPtr buffer = Load("cut.wav", TestSupport::WritePcmWav(2, RATE, 16, pcm), mode, &result);
        ASSERT_EQ(0u, result);
        EXPECT_EQ(1000, BufferSize(buffer->GetALBuffers()[0]));
        ExpectSamples(Expected(pcm, 0, 1000), PlayQueued({buffer->GetALBuffers()[0]}, 250));
    }
}

TEST_F(ALAudioBufferTest, TheExtensionIsComparedExactly)
{
    const Bytes wav = TestSupport::WritePcmWav(1, RATE, 16, StereoPCM(100));
    struct Case
    {
        const char* name;
        u32 result;
    };
    for (const Case& c : {Case{"a.wav", 0}, Case{"a.WAV", 31}, Case{"a.Wav", 31}, Case{"a.mp3", 31},
                          Case{"wav", 31}, Case{"a.ogg.wav", 0}}) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        u32 result = 99;
        BufferPtr buffer = Load(c.name, wav, 0, &result);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.result == 0 ? 4u : 3u, buffer->GetLoadState());
        EXPECT_TRUE(buffer->IsLoadDone());
        if (c.result != 0) {
            EXPECT_EQ(0u, buffer->GetALBuffers()[0]);
            EXPECT_TRUE(log.contains("is neither a \".wav\" nor an \".ogg\" file"));
        }
    }
}

// A load that fails keeps no OpenAL buffer and leaves no error pending, and
// releasing the buffer afterwards deletes nothing it never generated.
TEST_F(ALAudioBufferTest, AFailedLoadLeavesNothingBehind)
{
    const Bytes pcm = StereoPCM(1200);
    Bytes notRiff = TestSupport::WritePcmWav(1, RATE, 16, pcm);
    notRiff[0] = 'X';
    struct Case
    {
        const char* what;
        const char* name;
        Bytes file;
        const char* logged;
    };
    const Case cases[] = {
        {"six channels", "six.wav", TestSupport::WritePcmWav(6, RATE, 16, pcm),
         "has no playable format (WAV format tag 0x0001 (PCM), 6 channels, 22050 Hz, 16 bits)."},
        {"extensible quad", "quad.wav",
         TestSupport::WriteWav({{"fmt ", TestSupport::WavFmtBody(0xFFFE, 4, RATE, 16, 40)}, {"data", pcm}}),
         "has no playable format (WAV format tag 0xFFFE (extensible), 4 channels, 22050 Hz, 16 bits)."},
        {"no fmt chunk", "bare.wav", TestSupport::WriteWav({{"data", pcm}}),
         "has no playable format (WAV without a readable \"fmt \" chunk)."},
        {"IMA4 data OpenAL refuses", "ima.wav", TestSupport::WritePcmWav(1, RATE, 4, Bytes(10, 1)),
         "ALAudio: AL_INVALID_VALUE in ALAudioBuffer::Load"},
        {"not a WAV file", "bad.wav", notRiff, "is not a WAV file"},
        {"not Ogg Vorbis", "bad.ogg", pcm, "cannot be decoded (Could not read Ogg file from memory)"},
    };
    for (const Case& c : cases) {
        for (u64 mode : {u64(ALAudioBuffer::MODE_SAMPLE), u64(ALAudioBuffer::MODE_STREAM)}) {
            SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
            TestSupport::LogCapture log;
            u32 result = 0;
            BufferPtr buffer = Load(c.name, c.file, mode, &result);
            EXPECT_EQ(31u, result);
            EXPECT_EQ(3u, buffer->GetLoadState());
            EXPECT_TRUE(buffer->IsLoadDone());
            EXPECT_EQ(0u, buffer->GetALBuffers()[0]);
            EXPECT_EQ(0u, buffer->GetALBuffers()[1]);
            EXPECT_TRUE(log.contains(c.logged)) << "logged: " << testing::PrintToString(log.lines());
            EXPECT_FALSE(OAL::CheckALError(Utils::String("failed load"), true));
            buffer.reset();
            EXPECT_FALSE(OAL::CheckALError(Utils::String("release"), true));
        }
    }
}

// What other tools write and OpenAL cannot take as it is: the refusal names the
// file's real format tag, channels, rate and bits, through both decoders.
TEST_F(ALAudioBufferTest, ARefusedWavNamesItsFormatTagChannelsRateAndBits)
{
    using TestSupport::WavExtensibleFmtBody;
    using TestSupport::WavFmtBody;
    const Bytes data = StereoPCM(960);
    struct Case
    {
        const char* what;
        Bytes fmt;
        const char* format;
    };
    const Case cases[] = {
        {"mu-law", WavFmtBody(7, 1, 8000, 8, 18), "WAV format tag 0x0007 (mu-law), 1 channel, 8000 Hz, 8 bits"},
        {"A-law", WavFmtBody(6, 2, 8000, 8, 18), "WAV format tag 0x0006 (A-law), 2 channels, 8000 Hz, 8 bits"},
        {"IMA ADPCM", WavFmtBody(0x11, 1, 22050, 4, 20),
         "WAV format tag 0x0011 (IMA ADPCM), 1 channel, 22050 Hz, 4 bits"},
        {"MS ADPCM, a 50-byte fmt", WavFmtBody(2, 2, 44100, 4, 50),
         "WAV format tag 0x0002 (MS ADPCM), 2 channels, 44100 Hz, 4 bits"},
        {"float", WavFmtBody(3, 2, 44100, 32, 18), "WAV format tag 0x0003 (IEEE float), 2 channels, 44100 Hz, 32 bits"},
        {"MPEG layer 3", WavFmtBody(0x55, 2, 44100, 0, 30),
         "WAV format tag 0x0055 (MPEG layer 3), 2 channels, 44100 Hz, 0 bits"},
        {"an unknown tag", WavFmtBody(0x1234, 1, 11025, 16), "WAV format tag 0x1234 (unknown), 1 channel, 11025 Hz, 16 bits"},
        {"24-bit PCM", WavFmtBody(1, 2, 48000, 24), "WAV format tag 0x0001 (PCM), 2 channels, 48000 Hz, 24 bits"},
        {"32-bit PCM", WavFmtBody(1, 1, 48000, 32), "WAV format tag 0x0001 (PCM), 1 channel, 48000 Hz, 32 bits"},
        {"extensible 24-bit PCM", WavExtensibleFmtBody(1, 2, 96000, 24),
         "WAV format tag 0xFFFE (extensible; sub-format 0x0001, PCM), 2 channels, 96000 Hz, 24 bits"},
        {"extensible float", WavExtensibleFmtBody(3, 2, 48000, 32),
         "WAV format tag 0xFFFE (extensible; sub-format 0x0003, IEEE float), 2 channels, 48000 Hz, 32 bits"},
        {"extensible mu-law of 8 bits", WavExtensibleFmtBody(7, 1, 8000, 8),
         "WAV format tag 0xFFFE (extensible; sub-format 0x0007, mu-law), 1 channel, 8000 Hz, 8 bits"},
    };
    for (const Case& c : cases) {
        for (u64 mode : {u64(ALAudioBuffer::MODE_SAMPLE), u64(ALAudioBuffer::MODE_STREAM)}) {
            SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
            TestSupport::LogCapture log;
            u32 result = 0;
            BufferPtr buffer = Load("other.wav", TestSupport::WriteWav({{"fmt ", c.fmt}, {"data", data}}), mode, &result);
            EXPECT_EQ(31u, result);
            EXPECT_EQ(3u, buffer->GetLoadState());
            EXPECT_EQ(0u, buffer->GetALBuffers()[0]);
            EXPECT_TRUE(log.has(std::string("ALAudioBuffer: [other.wav] has no playable format (") + c.format + ")."))
                << "logged: " << testing::PrintToString(log.lines());
        }
    }
    // An extensible PCM file of what OpenAL takes still plays, its sub-format stated or not.
    for (const Bytes& fmt : {WavExtensibleFmtBody(1, 2, RATE, 16), TestSupport::WavFmtBody(0xFFFE, 2, RATE, 16, 40)}) {
        u32 result = 31;
        BufferPtr buffer = Load("plain.wav", TestSupport::WriteWav({{"fmt ", fmt}, {"data", data}}), 0, &result);
        ASSERT_EQ(0u, result);
        EXPECT_EQ(0x1103u, buffer->GetFormat());
        ExpectSamples(Expected(data, 0, data.size()), PlayQueued({buffer->GetALBuffers()[0]}, 240));
    }
}

// A stream whose later pages are damaged ends where the damage starts; the
// failure never leaves the buffer.
TEST_F(ALAudioBufferTest, ADamagedStreamEndsInsteadOfRaising)
{
    Bytes ogg = TestSupport::EncodeOggVorbis(TestSupport::SineTone(88200, 2, RATE, 440, 0.5), 2, RATE);
    for (size_t at = ogg.size() * 3 / 4; at < ogg.size() * 3 / 4 + 64; ++at)
        ogg[at] ^= 0x5A;
    TestSupport::LogCapture log;
    u32 result = 31;
    BufferPtr buffer = Load("damaged.ogg", ogg, ALAudioBuffer::MODE_STREAM, &result);
    ASSERT_EQ(0u, result);
    int chunks = 2;
    while (buffer->FillStreamBuffer(buffer->GetALBuffers()[0]) != 0 && chunks < 100)
        ++chunks;
    EXPECT_LT(chunks, 22); // 352800 bytes would be eleven chunks undamaged
    EXPECT_TRUE(log.contains("ALAudioBuffer: stream [damaged.ogg] failed to decode (error); it ends here."))
        << testing::PrintToString(log.lines());
}

TEST_F(ALAudioBufferTest, CreateFromMemoryTakesOnlyMonoAndStereoOfEightOrSixteenBits)
{
    struct Case
    {
        u32 channels, bits, result, format;
    };
    const Case cases[] = {
        {1, 8, 0, 0x1100}, {1, 16, 0, 0x1101}, {2, 8, 0, 0x1102}, {2, 16, 0, 0x1103},
        {1, 24, 31, 0},    {3, 16, 31, 0},     {2, 4, 31, 0},     {0, 8, 31, 0},
    };
    const Bytes pcm = StereoPCM(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        BufferPtr buffer(static_cast<ALAudioBuffer*>(m_Desc.Create(Utils::String(), 0)));
        EXPECT_EQ(c.result, buffer->CreateFromMemory(11025, c.channels, c.bits, pcm.data(), u32(pcm.size())));
        EXPECT_EQ(c.format, buffer->GetFormat());
        EXPECT_EQ(1u, buffer->GetLoadParam()); // the mode word is not touched
        EXPECT_EQ(0u, buffer->GetLoadState());
        if (c.result == 0) {
            EXPECT_EQ(400, BufferSize(buffer->GetALBuffers()[0]));
            ALint frequency = 0;
            alGetBufferi(buffer->GetALBuffers()[0], AL_FREQUENCY, &frequency);
            EXPECT_EQ(11025, frequency);
        } else {
            EXPECT_EQ(0u, buffer->GetALBuffers()[0]);
        }
    }
}

TEST_F(ALAudioBufferTest, ASecondFillFromMemoryReusesTheBuffer)
{
    const Bytes pcm = StereoPCM(400);
    BufferPtr buffer(static_cast<ALAudioBuffer*>(m_Desc.Create(Utils::String(), 0)));
    ASSERT_EQ(0u, buffer->CreateFromMemory(RATE, 2, 16, pcm.data(), 400));
    const u32 name = buffer->GetALBuffers()[0];
    ASSERT_EQ(0u, buffer->CreateFromMemory(RATE, 1, 8, pcm.data(), 100));
    EXPECT_EQ(name, buffer->GetALBuffers()[0]);
    EXPECT_EQ(100, BufferSize(name));
    EXPECT_EQ(31u, buffer->CreateFromMemory(RATE, 1, 16, nullptr, 100));
}

// Without a current context nothing can be uploaded: the load fails instead
// of reporting an empty buffer as loaded.
TEST(ALAudioBufferWithoutContext, LoadFails)
{
    ASSERT_EQ(nullptr, alcGetCurrentContext());
    TestSupport::LogCapture log;
    OAL::ALBufferDesc desc;
    BufferPtr buffer(static_cast<ALAudioBuffer*>(desc.Create(Utils::String("a.wav"), 1)));
    auto stream = AudioTest::MakeStream("a.wav", TestSupport::WritePcmWav(1, RATE, 16, Bytes(64, 3)));
    EXPECT_EQ(31u, buffer->Load(stream.get(), 0));
    EXPECT_EQ(3u, buffer->GetLoadState());
    EXPECT_TRUE(log.has("ALAudio: AL_INVALID_OPERATION in ALAudioBuffer::Load"));
}

} // namespace
