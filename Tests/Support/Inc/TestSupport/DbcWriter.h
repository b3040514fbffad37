#pragma once
// Writes "DBCF" fixed-record tables from the format description, for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// One cell: a number stored as its 32 bits, or a text the writer files in the
// table's string list (the cell then holds its index).
struct DbcCell
{
    DbcCell(uint32_t value) : bits(value) {}
    DbcCell(int value) : bits(static_cast<uint32_t>(value)) {}
    DbcCell(float value);
    DbcCell(const char* value) : isText(true), text(value) {}
    DbcCell(const std::string& value) : isText(true), text(value) {}

    bool isText = false;
    uint32_t bits = 0;
    std::string text;
};

class DbcWriter
{
public:
    // Byte offsets of the header words, for tests that damage them.
    static const size_t VERSION_OFFSET = 4;
    static const size_t RECORD_COUNT_OFFSET = 8;
    static const size_t FIELD_COUNT_OFFSET = 12;
    static const size_t STRING_BLOCK_SIZE_OFFSET = 16;
    static const size_t STRING_COUNT_OFFSET = 20;

    // Every field gets type 0.
    explicit DbcWriter(const std::vector<std::string>& fieldNames);

    // One cell per field; throws std::invalid_argument otherwise.
    DbcWriter& AddRow(const std::vector<DbcCell>& cells);
    DbcWriter& SetVersion(uint32_t version);

    // Texts are filed once each in the string list, in first-use order, and
    // also written NUL-separated into the raw string block.
    std::vector<unsigned char> Bytes() const;

private:
    uint32_t StringIndex(const std::string& text);

    std::vector<std::string> m_FieldNames;
    std::vector<uint32_t> m_Cells;
    std::vector<std::string> m_Strings;
    uint32_t m_nRecordCount = 0;
    uint32_t m_nVersion = 0x10001;
};

// Overwrites the little-endian word at the offset.
void PatchU32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value);

} // namespace TestSupport
