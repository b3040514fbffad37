#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport/AssertRecorder.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

using Bytes = std::vector<unsigned char>;

namespace {

// A stream over a heap copy of exactly these bytes (ASan sees any overrun).
Vfs::DataStream* MakeStream(const Bytes& bytes)
{
    u8* data = new u8[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    return Vfs::DataStream::Create("test.bin", data, u32(bytes.size()));
}

} // namespace

TEST(DataStream, CreateRefusesEmptyInput)
{
    EXPECT_EQ(Vfs::DataStream::Create("a", nullptr, 4), nullptr);
    u8 byte = 0;
    EXPECT_EQ(Vfs::DataStream::Create("a", &byte, 0), nullptr);
}

TEST(DataStream, TypedReadsAreLittleEndian)
{
    Bytes bytes = {0x02, 0x01, 0xFE, 0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12,
                   0x01, 0, 0, 0, 0, 0, 0, 0x80};
    float f = 1.5f;
    const u8* fb = reinterpret_cast<const u8*>(&f);
    bytes.insert(bytes.end(), fb, fb + 4);
    double d = -2.25;
    const u8* db = reinterpret_cast<const u8*>(&d);
    bytes.insert(bytes.end(), db, db + 8);

    Vfs::DataStream* stream = MakeStream(bytes);
    EXPECT_FALSE(stream->ReadBool()) << "only the byte 1 is true";
    EXPECT_TRUE(stream->ReadBool());
    EXPECT_EQ(stream->ReadUChar(), 0xFE);
    EXPECT_EQ(stream->ReadUShort(), 0x1234);
    EXPECT_EQ(stream->ReadShort(), -1);
    EXPECT_EQ(stream->ReadUInt(), 0x12345678u);
    EXPECT_EQ(stream->ReadUInt64(), 0x8000000000000001ull);
    EXPECT_EQ(stream->ReadFloat(), 1.5f);
    EXPECT_EQ(stream->ReadDouble(), -2.25);
    EXPECT_TRUE(stream->IsEOF());
    delete stream;
}

TEST(DataStream, ReadAtAndPastTheEnd)
{
    Vfs::DataStream* stream = MakeStream({1, 2, 3, 4});
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(stream->ReadUInt(), 0x04030201u);
    EXPECT_EQ(stream->GetPosition(), 4u);
    EXPECT_TRUE(asserts.empty());

    EXPECT_EQ(stream->ReadChar(), 0);
    ASSERT_EQ(asserts.count(), 1u);
    EXPECT_EQ(asserts.reports()[0].condition, "m_nFilePtr <= m_nStreamSize - sizeof(cINT8)");
    EXPECT_EQ(asserts.reports()[0].function, "ReadChar");
    EXPECT_EQ(asserts.reports()[0].file, "Src/Tier0/FileSystem/DataStream");
    EXPECT_EQ(stream->GetPosition(), 4u);
    EXPECT_TRUE(stream->HasOverrun());
    delete stream;
}

TEST(DataStream, EveryTypedReadChecksItsSize)
{
    const struct { const char* condition; std::function<void(Vfs::DataStream*)> read; } cases[] = {
        {"m_nFilePtr <= m_nStreamSize - sizeof(cINT16)", [](Vfs::DataStream* s) { s->ReadShort(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(cUINT16)", [](Vfs::DataStream* s) { s->ReadUShort(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(cINT32)", [](Vfs::DataStream* s) { s->ReadInt(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(cINT64)", [](Vfs::DataStream* s) { s->ReadInt64(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(cUINT64)", [](Vfs::DataStream* s) { s->ReadUInt64(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(float)", [](Vfs::DataStream* s) { s->ReadFloat(); }},
        {"m_nFilePtr <= m_nStreamSize - sizeof(double)", [](Vfs::DataStream* s) { s->ReadDouble(); }},
    };
    for (const auto& c : cases) {
        Vfs::DataStream* stream = MakeStream({9});
        TestSupport::AssertRecorder asserts;
        c.read(stream);
        EXPECT_TRUE(asserts.saw(c.condition)) << c.condition;
        EXPECT_EQ(stream->GetPosition(), 0u);
        delete stream;
    }
}

TEST(DataStream, SeekDoesNotClampButReadsStayInside)
{
    Vfs::DataStream* stream = MakeStream(Bytes(10, 7));
    EXPECT_EQ(stream->Seek(8, 2), 0u);
    EXPECT_EQ(stream->GetPosition(), 2u);
    EXPECT_EQ(stream->Seek(0, 5), 31u);
    EXPECT_EQ(stream->GetPosition(), 2u);
    EXPECT_EQ(stream->Seek(0xFFFFFFF0u, 0), 0u);
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(stream->ReadUInt(), 0u);
    EXPECT_EQ(asserts.count(), 1u);
    u8 buffer[4];
    EXPECT_EQ(stream->Read(buffer, 4), 0u);
    delete stream;
}

TEST(DataStream, Strings)
{
    Vfs::DataStream* stream = MakeStream({1, 0, 0, 0, 0, 4, 0, 0, 0, 'x', 'y', 'z', 0});
    EXPECT_EQ(stream->ReadString(), "");
    EXPECT_EQ(stream->ReadUtf8(), "xyz");
    delete stream;

    const struct { const char* name; Bytes bytes; } bad[] = {
        {"negative length", {0xFE, 0xFF, 0xFF, 0xFF, 'a'}},
        {"length past the end", {0x08, 0, 0, 0, 'a', 'b'}},
    };
    for (const auto& c : bad) {
        Vfs::DataStream* s = MakeStream(c.bytes);
        TestSupport::AssertRecorder asserts;
        EXPECT_EQ(s->ReadString(), "") << c.name;
        EXPECT_TRUE(asserts.saw("m_nFilePtr <= m_nStreamSize - nLen")) << c.name;
        delete s;
    }
}

TEST(DataStream, GetDataBlob)
{
    Vfs::DataStream* stream = MakeStream(Bytes(100, 1));
    Utils::DataBlob* whole = stream->GetDataBlob(0, 0, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetSize(), 100u);
    EXPECT_EQ(whole->GetData(), stream->GetData());
    whole->Release();

    Utils::DataBlob* tail = stream->GetDataBlob(90, 20, true);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetSize(), 10u);
    EXPECT_NE(tail->GetData(), stream->GetData() + 90);
    tail->Release();

    EXPECT_EQ(stream->GetDataBlob(100, 0, true), nullptr);
    delete stream;
}
