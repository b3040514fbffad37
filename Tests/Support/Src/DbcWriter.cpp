#include "TestSupport/DbcWriter.h"

#include <cstring>
#include <stdexcept>

#include "ByteAppend.h"

namespace TestSupport {

DbcCell::DbcCell(float value)
{
    memcpy(&bits, &value, sizeof(bits));
}

DbcWriter::DbcWriter(const std::vector<std::string>& fieldNames) : m_FieldNames(fieldNames) {}

DbcWriter& DbcWriter::AddRow(const std::vector<DbcCell>& cells)
{
    if (cells.size() != m_FieldNames.size())
        throw std::invalid_argument("row does not have one cell per field");
    for (const DbcCell& cell : cells)
        m_Cells.push_back(cell.isText ? StringIndex(cell.text) : cell.bits);
    ++m_nRecordCount;
    return *this;
}

DbcWriter& DbcWriter::SetVersion(uint32_t version)
{
    m_nVersion = version;
    return *this;
}

uint32_t DbcWriter::StringIndex(const std::string& text)
{
    for (size_t index = 0; index < m_Strings.size(); ++index)
        if (m_Strings[index] == text)
            return static_cast<uint32_t>(index);
    m_Strings.push_back(text);
    return static_cast<uint32_t>(m_Strings.size() - 1);
}

std::vector<unsigned char> DbcWriter::Bytes() const
{
    std::vector<unsigned char> block;
    for (const std::string& text : m_Strings) {
        block.insert(block.end(), text.begin(), text.end());
        block.push_back(0);
    }

    std::vector<unsigned char> out{'D', 'B', 'C', 'F'};
    AppendU32(out, m_nVersion);
    AppendU32(out, m_nRecordCount);
    AppendU32(out, static_cast<uint32_t>(m_FieldNames.size()));
    AppendU32(out, static_cast<uint32_t>(block.size()));
    AppendU32(out, static_cast<uint32_t>(m_Strings.size()));
    for (const std::string& name : m_FieldNames) {
        AppendBinaryString(out, name);
        AppendU32(out, 0);
    }
    for (const uint32_t cell : m_Cells)
        AppendU32(out, cell);
    out.insert(out.end(), block.begin(), block.end());
    for (const std::string& text : m_Strings)
        AppendBinaryString(out, text);
    return out;
}

void PatchU32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.at(offset + size_t(shift / 8)) = static_cast<unsigned char>(value >> shift);
}

} // namespace TestSupport
