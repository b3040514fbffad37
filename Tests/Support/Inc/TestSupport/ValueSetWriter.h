#pragma once
// Writes binary value sets byte by byte for tests (independent of the engine's
// reader): a u32 count, then per entry the name (u32 length counting a NUL, the
// bytes, the NUL), the u32 type code and the value in that type's encoding.
// Record types take their fields in stored order: Vector4 x y z w, Quaternion
// w x y z, ColourValue r g b a, matrices row by row, URect left top right
// bottom, Rect x y width height, Dim width height, Point x y.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace TestSupport {

class ValueSetWriter
{
public:
    ValueSetWriter& String(const std::string& name, const std::string& text);
    ValueSetWriter& Bool(const std::string& name, bool value);
    // Any byte for a bool entry (only 1 reads as true).
    ValueSetWriter& BoolByte(const std::string& name, uint8_t byte);
    ValueSetWriter& Float(const std::string& name, float value);
    ValueSetWriter& Double(const std::string& name, double value);
    ValueSetWriter& U8(const std::string& name, uint8_t value);
    ValueSetWriter& I8(const std::string& name, int8_t value);
    ValueSetWriter& U16(const std::string& name, uint16_t value);
    ValueSetWriter& I16(const std::string& name, int16_t value);
    ValueSetWriter& U32(const std::string& name, uint32_t value);
    ValueSetWriter& I32(const std::string& name, int32_t value);
    ValueSetWriter& U64(const std::string& name, uint64_t value);
    ValueSetWriter& I64(const std::string& name, int64_t value);
    // Record types 12 to 26: float fields (Vector2..Matrix4 and the float
    // rectangles, sizes and points) or int fields (the int ones).
    ValueSetWriter& Floats(const std::string& name, uint32_t typeCode, std::initializer_list<float> fields);
    ValueSetWriter& Ints(const std::string& name, uint32_t typeCode, std::initializer_list<int32_t> fields);
    // An entry with any type code and raw value bytes (none for unknown codes).
    ValueSetWriter& Raw(const std::string& name, uint32_t typeCode, const std::vector<uint8_t>& bytes = {});

    uint32_t Count() const { return m_nCount; }
    // Count and entries.
    std::vector<uint8_t> Bytes() const;
    // Count (as given, true or not) and entries.
    std::vector<uint8_t> BytesWithCount(uint32_t count) const;
    // Appends Bytes() to a buffer (object chunks of content files).
    void AppendTo(std::vector<uint8_t>& out) const;

    // Little-endian pieces shared by content writers.
    static void PutU32(std::vector<uint8_t>& out, uint32_t value);
    static void PutString(std::vector<uint8_t>& out, const std::string& text);

private:
    ValueSetWriter& Entry(const std::string& name, uint32_t typeCode, const void* value, size_t size);

    std::vector<uint8_t> m_Entries;
    uint32_t m_nCount = 0;
};

} // namespace TestSupport
