#include "TestSupport/ValueSetWriter.h"

#include <cstring>

namespace TestSupport {

namespace {

template <class T> void PutLittleEndian(std::vector<uint8_t>& out, T value)
{
    uint8_t bytes[sizeof(T)];
    memcpy(bytes, &value, sizeof(T)); // the test machines are little-endian
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

} // namespace

void ValueSetWriter::PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutLittleEndian(out, value);
}

void ValueSetWriter::PutString(std::vector<uint8_t>& out, const std::string& text)
{
    PutU32(out, uint32_t(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

ValueSetWriter& ValueSetWriter::Entry(const std::string& name, uint32_t typeCode, const void* value, size_t size)
{
    PutString(m_Entries, name);
    PutU32(m_Entries, typeCode);
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    m_Entries.insert(m_Entries.end(), bytes, bytes + size);
    ++m_nCount;
    return *this;
}

ValueSetWriter& ValueSetWriter::String(const std::string& name, const std::string& text)
{
    std::vector<uint8_t> encoded;
    PutString(encoded, text);
    return Entry(name, 0, encoded.data(), encoded.size());
}

ValueSetWriter& ValueSetWriter::Bool(const std::string& name, bool value) { return BoolByte(name, value ? 1 : 0); }
ValueSetWriter& ValueSetWriter::BoolByte(const std::string& name, uint8_t byte) { return Entry(name, 1, &byte, 1); }
ValueSetWriter& ValueSetWriter::Float(const std::string& name, float value) { return Entry(name, 2, &value, 4); }
ValueSetWriter& ValueSetWriter::Double(const std::string& name, double value) { return Entry(name, 3, &value, 8); }
ValueSetWriter& ValueSetWriter::U8(const std::string& name, uint8_t value) { return Entry(name, 4, &value, 1); }
ValueSetWriter& ValueSetWriter::I8(const std::string& name, int8_t value) { return Entry(name, 5, &value, 1); }
ValueSetWriter& ValueSetWriter::U16(const std::string& name, uint16_t value) { return Entry(name, 6, &value, 2); }
ValueSetWriter& ValueSetWriter::I16(const std::string& name, int16_t value) { return Entry(name, 7, &value, 2); }
ValueSetWriter& ValueSetWriter::U32(const std::string& name, uint32_t value) { return Entry(name, 8, &value, 4); }
ValueSetWriter& ValueSetWriter::I32(const std::string& name, int32_t value) { return Entry(name, 9, &value, 4); }
ValueSetWriter& ValueSetWriter::U64(const std::string& name, uint64_t value) { return Entry(name, 10, &value, 8); }
ValueSetWriter& ValueSetWriter::I64(const std::string& name, int64_t value) { return Entry(name, 11, &value, 8); }

ValueSetWriter& ValueSetWriter::Floats(const std::string& name, uint32_t typeCode, std::initializer_list<float> fields)
{
    std::vector<uint8_t> bytes;
    for (float field : fields)
        PutLittleEndian(bytes, field);
    return Entry(name, typeCode, bytes.data(), bytes.size());
}

ValueSetWriter& ValueSetWriter::Ints(const std::string& name, uint32_t typeCode, std::initializer_list<int32_t> fields)
{
    std::vector<uint8_t> bytes;
    for (int32_t field : fields)
        PutLittleEndian(bytes, field);
    return Entry(name, typeCode, bytes.data(), bytes.size());
}

ValueSetWriter& ValueSetWriter::Raw(const std::string& name, uint32_t typeCode, const std::vector<uint8_t>& bytes)
{
    return Entry(name, typeCode, bytes.data(), bytes.size());
}

std::vector<uint8_t> ValueSetWriter::Bytes() const
{
    return BytesWithCount(m_nCount);
}

std::vector<uint8_t> ValueSetWriter::BytesWithCount(uint32_t count) const
{
    std::vector<uint8_t> out;
    PutU32(out, count);
    out.insert(out.end(), m_Entries.begin(), m_Entries.end());
    return out;
}

void ValueSetWriter::AppendTo(std::vector<uint8_t>& out) const
{
    const std::vector<uint8_t> bytes = Bytes();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace TestSupport
