// Capture files ("PCMF") saved from a recording and loaded as sources: the
// header as written, any first four bytes accepted, and the damaged files and
// names that are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CaptureFixture.h"
#include "TestSupport/CaptureFileWriter.h"
#include "TestSupport/LogCapture.h"

namespace {

using AudioTest::Bytes;
using AudioTest::CaptureTest;
using TestSupport::CaptureFileSpec;

struct ReleaseSource
{
    void operator()(Ad::AudioSource* source) const { source->Release(); }
};
typedef std::unique_ptr<Ad::AudioSource, ReleaseSource> SourcePtr;

std::string DocumentPath(const char* name)
{
    return TestSupport::DocumentsFolder() + "/" + name;
}

// Records one second by hand and stops.
class CaptureFileTest : public CaptureTest
{
protected:
    void RecordOneSecond()
    {
        SetRoom(TestSupport::PatternBytes(2 * AudioTest::BYTES_PER_SECOND, 3));
        ASSERT_EQ(0u, Capture()->OpenDevice());
        ASSERT_TRUE(Start(1, false));
        RunUntil(1600);
    }
};

TEST_F(CaptureFileTest, ASavedRecordingLoadsAsAStoppedSourceOfTheSameSamples)
{
    RecordOneSecond();
    ASSERT_EQ(0u, Capture()->Save(Utils::String("voice.pcmf")));
    struct stat info;
    ASSERT_EQ(0, stat(DocumentPath("voice.pcmf").c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777); // the user's voice stays the user's
    EXPECT_FALSE(TestSupport::FileExists(DocumentPath("voice.pcmf.tmp")));

    SourcePtr source(Capture()->Load(Utils::String("voice.pcmf")));
    ASSERT_NE(nullptr, source);
    EXPECT_FALSE(source->IsPlaying());
    const AudioTest::BufferInfo buffer = AudioTest::DescribeBuffer(source.get());
    EXPECT_EQ(11025, buffer.frequency);
    EXPECT_EQ(1, buffer.channels);
    EXPECT_EQ(16, buffer.bits);
    EXPECT_EQ(22050, buffer.size);
}

// The header decides the format, whatever the first four bytes say; loading
// needs no open capture.
TEST_F(CaptureFileTest, LoadTakesTheFormatFromTheHeader)
{
    struct Case
    {
        const char* magic;
        uint32_t rate;
        uint32_t channels;
        uint32_t bits;
        size_t bytes;
        int playedBytes; // whole frames
    };
    const Case cases[] = {
        {"PCMF", 8000, 2, 8, 1600, 1600},
        {"XXXX", 11025, 1, 16, 2000, 2000},
        {"PCMF", 11025, 1, 16, 2001, 2000},
        {"PCMF", 22050, 2, 16, 4003, 4000},
        {"PCMF", 22050, 2, 16, 0, 0},
        {"\x01\x02\x03\x04", 44100, 1, 8, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        CaptureFileSpec spec;
        spec.magic = c.magic;
        spec.sampleRate = c.rate;
        spec.channels = c.channels;
        spec.bitsPerSample = c.bits;
        TestSupport::WriteFile(DocumentPath("load.pcmf"),
                               TestSupport::WriteCaptureFile(spec, TestSupport::PatternBytes(c.bytes, 2)));
        SourcePtr source(Capture()->Load(Utils::String("load.pcmf")));
        ASSERT_NE(nullptr, source);
        const AudioTest::BufferInfo buffer = AudioTest::DescribeBuffer(source.get());
        EXPECT_EQ(int(c.rate), buffer.frequency);
        EXPECT_EQ(int(c.channels), buffer.channels);
        EXPECT_EQ(int(c.bits), buffer.bits);
        EXPECT_EQ(c.playedBytes, buffer.size);
    }
    EXPECT_FALSE(Capture()->IsOpen());
}

// Nothing is allocated from a size the file does not hold, and nothing is
// read past its end.
TEST_F(CaptureFileTest, LoadRefusesShortCutAndUnplayableFiles)
{
    struct Case
    {
        const char* what;
        Bytes file;
        const char* logged;
    };
    CaptureFileSpec lying;
    lying.statedSize = 0xFFFFFFF0u;
    CaptureFileSpec oneMore;
    oneMore.statedSize = 101;
    CaptureFileSpec threeChannels;
    threeChannels.channels = 3;
    CaptureFileSpec twelveBits;
    twelveBits.bitsPerSample = 12;
    const Bytes whole = TestSupport::WriteCaptureFile(CaptureFileSpec(), TestSupport::PatternBytes(100));
    const Case cases[] = {
        {"empty", Bytes(), "too short"},
        {"19 bytes", Bytes(whole.begin(), whole.begin() + 19), "too short"},
        {"size past the end", TestSupport::WriteCaptureFile(lying, TestSupport::PatternBytes(100)), "holds 100"},
        {"one byte short", TestSupport::WriteCaptureFile(oneMore, TestSupport::PatternBytes(100)), "holds 100"},
        {"three channels", TestSupport::WriteCaptureFile(threeChannels, TestSupport::PatternBytes(100)), "do not play"},
        {"twelve bits", TestSupport::WriteCaptureFile(twelveBits, TestSupport::PatternBytes(100)), "do not play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFile(DocumentPath("bad.pcmf"), c.file);
        TestSupport::LogCapture log;
        EXPECT_EQ(nullptr, Capture()->Load(Utils::String("bad.pcmf")));
        EXPECT_TRUE(log.contains(c.logged));
    }
    EXPECT_EQ(nullptr, Capture()->Load(Utils::String("missing.pcmf")));
}

// Names are joined to the documents folder: one that would leave it is refused
// by both Save and Load.
TEST_F(CaptureFileTest, NamesThatAreNotPlainFileNamesAreRefused)
{
    RecordOneSecond();
    TestSupport::WriteFile(TestSupport::BundleFolder() + "/outside.pcmf",
                           TestSupport::WriteCaptureFile(CaptureFileSpec(), TestSupport::PatternBytes(10)));
    const std::string outside = "../" + TestSupport::BundleFolder().substr(TestSupport::BundleFolder().rfind('/') + 1) +
                                "/outside.pcmf";
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."), std::string("a/b.pcmf"),
                                     std::string("/tmp/x.pcmf"), std::string("a\\b.pcmf"), outside}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        EXPECT_EQ(31u, Capture()->Save(Utils::String(name.c_str())));
        EXPECT_EQ(nullptr, Capture()->Load(Utils::String(name.c_str())));
        EXPECT_TRUE(log.contains("is not a plain file name"));
    }
}

// A file that cannot be written is reported, and what stood there before
// stays as it was.
TEST_F(CaptureFileTest, ASaveThatCannotBeWrittenReportsIt)
{
    RecordOneSecond();
    ASSERT_EQ(0, mkdir(DocumentPath("taken.pcmf").c_str(), 0700));
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Capture()->Save(Utils::String("taken.pcmf")));
    EXPECT_TRUE(log.contains("cannot be written"));
    struct stat info;
    ASSERT_EQ(0, stat(DocumentPath("taken.pcmf").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(TestSupport::FileExists(DocumentPath("taken.pcmf.tmp")));
}

TEST_F(CaptureFileTest, ASaveReplacesTheFileBefore)
{
    TestSupport::WriteFile(DocumentPath("again.pcmf"), Bytes(100000, 7));
    RecordOneSecond();
    ASSERT_EQ(0u, Capture()->Save(Utils::String("again.pcmf")));
    EXPECT_EQ(20u + 22050u, TestSupport::ReadFile(DocumentPath("again.pcmf")).size());
}

} // namespace
