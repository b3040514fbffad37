#include <gtest/gtest.h>

#include <string>

#include "NetDevice/nd_ByteBuffer.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

namespace {

std::string Contents(const Nd::ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.contents()), buffer.size());
}

Nd::ByteBuffer BufferOf(const std::string& bytes)
{
    Nd::ByteBuffer buffer;
    buffer.append(bytes.data(), bytes.size());
    return buffer;
}

TEST(ByteBuffer, AppendGrowsToTheEndOfTheCopyZeroFilled)
{
    Nd::ByteBuffer buffer(0);
    EXPECT_EQ(buffer.size(), 0u);
    buffer.append("ab", 2);
    buffer.append("", 0); // nothing
    EXPECT_EQ(Contents(buffer), "ab");
    EXPECT_EQ(buffer.wpos(), 2u);

    buffer.wpos(4); // past the end: the gap is zero
    buffer.append("c", 1);
    EXPECT_EQ(Contents(buffer), std::string("ab\0\0c", 5));

    buffer.wpos(1); // inside: overwrites, the size stays
    buffer.append("X", 1);
    EXPECT_EQ(Contents(buffer), std::string("aX\0\0c", 5));
    EXPECT_EQ(buffer.wpos(), 2u);
}

TEST(ByteBuffer, AppendPastTheSizeLimitIsRefusedWhole)
{
    TestSupport::AssertRecorder asserts;
    Nd::ByteBuffer buffer(0);
    buffer.wpos(Nd::ByteBuffer::MAX_SIZE);
    buffer.append("x", 1);
    EXPECT_TRUE(asserts.saw("size() < 10000000"));
    EXPECT_EQ(buffer.size(), 0u);
    ASSERT_EQ(asserts.count(), 1u);
    EXPECT_EQ(asserts.reports()[0].function, "append");
    EXPECT_EQ(asserts.reports()[0].file, "SDK/Inc/NetDevice/nd_ByteBuffer");
}

TEST(ByteBuffer, StringsAreWrittenWithTheirTerminator)
{
    Nd::ByteBuffer buffer;
    buffer << Utils::String("hi") << "yo" << static_cast<const char*>(nullptr) << Utils::String();
    EXPECT_EQ(Contents(buffer), std::string("hi\0yo\0\0\0", 8));
}

TEST(ByteBuffer, StringsAreReadUpToTheTerminatorOrTheEnd)
{
    Nd::ByteBuffer buffer = BufferOf(std::string("ab\0\0cd", 6));
    Utils::String text;
    buffer >> text;
    EXPECT_EQ(text, "ab");
    buffer >> text;
    EXPECT_EQ(text, "");
    buffer >> text; // no terminator: the rest
    EXPECT_EQ(text, "cd");
    EXPECT_EQ(buffer.rpos(), 6u);
    buffer >> text; // at the end: empty, and the position stays
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.rpos(), 6u);
}

TEST(ByteBuffer, ReadTakesLittleEndianValuesAtAPosition)
{
    const Nd::ByteBuffer buffer = BufferOf(std::string("\x01\x02\x03\x04\xFF\x80", 6));
    EXPECT_EQ(buffer.read<u32>(0), 0x04030201u);
    EXPECT_EQ(buffer.read<u32>(2), 0x80FF0403u);
    EXPECT_EQ(buffer.read<unsigned char>(4), 0xFF);
    EXPECT_EQ(buffer.read<signed char>(4), -1);
    EXPECT_EQ(buffer.read<char>(5), char(0x80));
    EXPECT_EQ(buffer.rpos(), 0u);
}

TEST(ByteBuffer, ReadPastTheEndLogsAndGivesZero)
{
    struct Case
    {
        size_t position;
        bool wide; // u32, else unsigned char
        const char* line;
    };
    const Case cases[] = {
        {3, true, "ERROR: Attempt get in ByteBuffer (pos: 3 size: 6) value with size: 4"},
        {6, false, "ERROR: Attempt get in ByteBuffer (pos: 6 size: 6) value with size: 1"},
        {size_t(-2), true, "ERROR: Attempt get in ByteBuffer (pos: 4294967294 size: 6) value with size: 4"},
    };
    const Nd::ByteBuffer buffer = BufferOf("abcdef");
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        const u32 value = c.wide ? buffer.read<u32>(c.position) : buffer.read<unsigned char>(c.position);
        EXPECT_EQ(value, 0u) << c.line;
        EXPECT_TRUE(log.has(c.line)) << c.line;
    }
}

} // namespace
