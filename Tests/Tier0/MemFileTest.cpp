#include <gtest/gtest.h>

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_MemFile.h"

using Bytes = std::vector<unsigned char>;

namespace {

Bytes WrittenBytes(Utils::MemFileWriter* writer)
{
    const u8* data = writer->GetData();
    return data ? Bytes(data, data + writer->GetSize()) : Bytes();
}

} // namespace

TEST(MemFileWriter, BinaryStringEncoding)
{
    const struct { const char* text; Bytes bytes; } cases[] = {
        {"", {0x01, 0, 0, 0, 0}},
        {"abc", {0x04, 0, 0, 0, 'a', 'b', 'c', 0}},
    };
    for (const auto& c : cases) {
        Utils::MemFileWriter* writer = Utils::MemFileWriter::Create();
        writer->WriteString(c.text);
        EXPECT_EQ(WrittenBytes(writer), c.bytes) << c.text;
        writer->Release();
    }
}

TEST(MemFileWriter, NumbersAreLittleEndianAndEmptyWriterHasNoData)
{
    Utils::MemFileWriter* writer = Utils::MemFileWriter::Create();
    EXPECT_EQ(writer->GetData(), nullptr);
    EXPECT_EQ(writer->GetSize(), 0u);
    writer->WriteUInt(0x11223344);
    writer->WriteChar(0xAB);
    EXPECT_EQ(WrittenBytes(writer), (Bytes{0x44, 0x33, 0x22, 0x11, 0xAB}));
    writer->Release();
}

TEST(MemFileReader, RoundTripAndInnerNul)
{
    const Bytes bytes = {0x01, 0, 0, 0, 0,                 // ""
                         0x05, 0, 0, 0, 'a', 0, 'b', 'c', 0, // "a\0bc"
                         0x78, 0x56, 0x34, 0x12, 0xFF};
    Utils::DataBlob* blob = Utils::DataBlob::Create(bytes.data(), u32(bytes.size()), false);
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    EXPECT_EQ(reader->ReadString(), "");
    EXPECT_EQ(reader->GetPosition(), 5u);
    EXPECT_EQ(reader->ReadString(), "a");
    EXPECT_EQ(reader->GetPosition(), 14u);
    EXPECT_EQ(reader->ReadUInt(), 0x12345678u);
    EXPECT_EQ(reader->ReadChar(), -1);
    EXPECT_FALSE(reader->HasOverrun());
    reader->Release();
    blob->Release();
}

TEST(MemFileReader, SeekOrigins)
{
    const Bytes bytes(10, 0);
    Utils::DataBlob* blob = Utils::DataBlob::Create(bytes.data(), 10, false);
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    EXPECT_EQ(reader->Seek(4, 2), 0u);
    EXPECT_EQ(reader->GetPosition(), 6u);
    EXPECT_EQ(reader->Seek(1, 1), 0u);
    EXPECT_EQ(reader->GetPosition(), 7u);
    EXPECT_EQ(reader->Seek(0, 3), 31u);
    EXPECT_EQ(reader->GetPosition(), 7u);
    reader->Release();
    blob->Release();
}

TEST(MemFileReader, OverrunsAreReportedAndNeverReadPastTheEnd)
{
    // The blob owns a heap copy of exactly the bytes, so ASan sees any overrun.
    const Bytes bytes = {1, 2, 3};
    Utils::DataBlob* blob = Utils::DataBlob::Create(bytes.data(), 3, true);
    Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
    TestSupport::AssertRecorder asserts;

    EXPECT_EQ(reader->ReadUInt(), 0u);
    EXPECT_TRUE(asserts.saw("m_nFilePtr <= m_nStreamSize - sizeof( cUINT32 )"));
    EXPECT_EQ(reader->GetPosition(), 0u);

    reader->Seek(100, 0);
    EXPECT_EQ(reader->ReadChar(), 0);
    EXPECT_TRUE(asserts.saw("m_nFilePtr <= m_nStreamSize - sizeof( cINT8 )"));
    char buffer[4];
    EXPECT_EQ(reader->Read(buffer, 4), 0u);
    EXPECT_TRUE(reader->HasOverrun());
    reader->Release();
    blob->Release();
}

TEST(MemFileReader, StringLengthsAreBounded)
{
    const struct { const char* name; Bytes bytes; } cases[] = {
        {"length past the end", {0x10, 0, 0, 0, 'a', 'b'}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"truncated length", {0x01, 0}},
    };
    for (const auto& c : cases) {
        Utils::DataBlob* blob = Utils::DataBlob::Create(c.bytes.data(), u32(c.bytes.size()), true);
        Utils::MemFileReader* reader = Utils::MemFileReader::Create(blob);
        TestSupport::AssertRecorder asserts;
        EXPECT_EQ(reader->ReadString(), "") << c.name;
        EXPECT_EQ(asserts.count(), 1u) << c.name;
        EXPECT_TRUE(reader->HasOverrun()) << c.name;
        reader->Release();
        blob->Release();
    }
}

TEST(MemFileWriter, SaveToFileAndReadBack)
{
    Utils::MemFileWriter* empty = Utils::MemFileWriter::Create();
    EXPECT_TRUE(empty->SaveToFile("empty.bin", false));
    empty->Release();
    EXPECT_TRUE(TestSupport::FileExists(TestSupport::DocumentsFolder() + "/empty.bin"));
    EXPECT_TRUE(TestSupport::ReadFile(TestSupport::DocumentsFolder() + "/empty.bin").empty());

    Utils::MemFileWriter* writer = Utils::MemFileWriter::Create();
    writer->WriteString("saved");
    writer->WriteUInt(42);
    EXPECT_TRUE(writer->SaveToFile("data.bin", false));
    writer->Release();

    Utils::MemFileReader* reader = Utils::MemFileReader::CreateFromFile("data.bin");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->ReadString(), "saved");
    EXPECT_EQ(reader->ReadUInt(), 42u);
    reader->Release();

    EXPECT_EQ(Utils::MemFileReader::CreateFromFile("missing.bin"), nullptr);
    Utils::MemFileWriter* nowhere = Utils::MemFileWriter::Create();
    EXPECT_FALSE(nowhere->SaveToFile("no/such/folder/x.bin", false));
    nowhere->Release();
}
