// The two readers over a connection's input, fed in the pieces a socket could
// deliver them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetDevice/Sockets/nd_SocketBuffer.h"
#include "NetDevice/nd_FrameReader.h"
#include "NetDevice/nd_TextReader.h"
#include "TestSupport/NetFrames.h"

namespace {

using TestSupport::NetFrame;
using TestSupport::NetFrameWithLength;

struct Delivered
{
    u32 opCode;
    std::string body;
    bool operator==(const Delivered& other) const { return opCode == other.opCode && body == other.body; }
};

class Recorder : public Nd::FrameTarget
{
public:
    bool DeliverFrame(u32 opCode, Nd::ByteBuffer& body) override
    {
        EXPECT_EQ(body.rpos(), 0u);
        EXPECT_EQ(body.wpos(), body.size());
        frames.push_back({opCode, std::string(reinterpret_cast<const char*>(body.contents()), body.size())});
        return frames.size() != stopAfter;
    }
    bool DeliverText(Utils::String& text) override
    {
        texts.push_back(text);
        return texts.size() != stopAfter;
    }

    std::vector<Delivered> frames;
    std::vector<std::string> texts;
    size_t stopAfter = 0; // 0: never stop
};

// The stream cut after each of the offsets (ascending, inside the stream).
std::vector<std::string> Split(const std::string& stream, const std::vector<size_t>& cuts)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t cut : cuts) {
        pieces.push_back(stream.substr(from, cut - from));
        from = cut;
    }
    pieces.push_back(stream.substr(from));
    return pieces;
}

TEST(FrameReader, FramesAreDeliveredWholeHoweverTheyAreSplit)
{
    const std::string stream = NetFrame(7, "") + NetFrame(9, "hello") + NetFrame(11, "ab") + NetFrame(0xFFFF, "xyz");
    const std::vector<Delivered> expected = {{7, ""}, {9, "hello"}, {11, "ab"}, {0xFFFF, "xyz"}};
    struct Case
    {
        const char* what;
        std::vector<size_t> cuts;
    };
    const Case cases[] = {
        {"all at once", {}},
        {"inside the first header", {1, 3}},
        {"second header after 3 bytes", {4 + 3}},
        {"inside a body", {4 + 6}},
        {"at every byte", {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> cuts = c.cuts;
        if (std::string(c.what) == "at every byte")
            for (size_t i = 1; i < stream.size(); ++i)
                cuts.push_back(i);
        Nd::SocketBuffer input(1024);
        Nd::FrameReader reader;
        Recorder recorder;
        for (const std::string& piece : Split(stream, cuts)) {
            ASSERT_TRUE(input.Write(piece.data(), piece.size()));
            EXPECT_TRUE(reader.Read(input, recorder)) << c.what;
        }
        EXPECT_EQ(recorder.frames, expected) << c.what;
        EXPECT_EQ(input.GetLength(), 0u) << c.what;
        EXPECT_EQ(reader.GetPendingLength(), 0u) << c.what;
    }
}

TEST(FrameReader, APartialFrameWaitsWithItsHeaderRead)
{
    const std::string frame = NetFrame(9, "hello");
    Nd::SocketBuffer input(64);
    Nd::FrameReader reader;
    Recorder recorder;
    input.Write(frame.data(), 6);
    EXPECT_TRUE(reader.Read(input, recorder));
    EXPECT_TRUE(recorder.frames.empty());
    EXPECT_EQ(reader.GetPendingLength(), 5u);
    EXPECT_EQ(reader.GetPendingOpCode(), 9u);
    EXPECT_EQ(input.GetLength(), 2u); // the body bytes so far stay in the input
    input.Write(frame.data() + 6, frame.size() - 6);
    EXPECT_TRUE(reader.Read(input, recorder));
    EXPECT_EQ(recorder.frames, (std::vector<Delivered>{{9, "hello"}}));
}

TEST(FrameReader, TheLargestFrameFitsItsLengthField)
{
    const std::string body(65533, 'q');
    const std::string stream = NetFrameWithLength(65535, 3, body) + NetFrame(4, "z");
    Nd::SocketBuffer input(70000);
    Nd::FrameReader reader;
    Recorder recorder;
    input.Write(stream.data(), stream.size());
    EXPECT_TRUE(reader.Read(input, recorder));
    EXPECT_EQ(recorder.frames, (std::vector<Delivered>{{3, body}, {4, "z"}}));
}

TEST(FrameReader, ALengthBelowTwoBreaksTheStream)
{
    for (unsigned length : {0u, 1u}) {
        const std::string stream = NetFrame(1, "ok") + NetFrameWithLength(length, 2, "") + NetFrame(3, "never");
        Nd::SocketBuffer input(256);
        Nd::FrameReader reader;
        Recorder recorder;
        input.Write(stream.data(), stream.size());
        EXPECT_FALSE(reader.Read(input, recorder)) << length;
        EXPECT_EQ(recorder.frames, (std::vector<Delivered>{{1, "ok"}})) << length;
        EXPECT_EQ(reader.GetBadLength(), length);
    }
}

TEST(FrameReader, AStoppedTargetLeavesTheRestUnread)
{
    const std::string stream = NetFrame(1, "a") + NetFrame(2, "") + NetFrame(3, "c");
    Nd::SocketBuffer input(256);
    Nd::FrameReader reader;
    Recorder recorder;
    recorder.stopAfter = 1;
    input.Write(stream.data(), stream.size());
    EXPECT_TRUE(reader.Read(input, recorder));
    EXPECT_EQ(recorder.frames.size(), 1u);
    EXPECT_EQ(input.GetLength(), stream.size() - NetFrame(1, "a").size());
}

TEST(TextReader, EachPieceEndsAtANulOrAtTheEndOfWhatArrived)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> reads;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"two texts in one read", {std::string("hi\0there\0", 9)}, {std::string("hi\0", 3), std::string("there\0", 6)}},
        {"a text over two reads", {"par", std::string("tial\0", 5)}, {"par", std::string("tial\0", 5)}},
        {"text then the start of the next", {std::string("a\0b", 3)}, {std::string("a\0", 2), "b"}},
        {"empty texts", {std::string("\0\0", 2)}, {std::string("\0", 1), std::string("\0", 1)}},
    };
    for (const Case& c : cases) {
        Nd::SocketBuffer input(64);
        Nd::TextReader reader;
        Recorder recorder;
        for (const std::string& read : c.reads) {
            input.Write(read.data(), read.size());
            reader.Read(input, recorder);
        }
        EXPECT_EQ(recorder.texts, c.texts) << c.what;
        EXPECT_EQ(input.GetLength(), 0u) << c.what;
    }
}

TEST(SocketBuffer, WritesAreAllOrNothingAndKeepTheirOrder)
{
    Nd::SocketBuffer buffer(8);
    EXPECT_TRUE(buffer.Write("abcdef", 6));
    EXPECT_FALSE(buffer.Write("xyz", 3)); // 2 bytes free
    EXPECT_EQ(buffer.GetLength(), 6u);
    char out[4] = {};
    buffer.Read(out, 4);
    EXPECT_EQ(std::string(out, 4), "abcd");
    // The held bytes move to the front to make room behind them.
    EXPECT_TRUE(buffer.Write("ghijk", 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetStart()), buffer.GetLength()), "efghijk");
    EXPECT_EQ(buffer.GetSpace(), 1u);
    buffer.Remove(100);
    EXPECT_EQ(buffer.GetLength(), 0u);
    EXPECT_EQ(buffer.GetSpace(), 8u);
}

} // namespace
