#include "Utils/CheckedRead.h"

#include <cstring>

namespace Utils {

bool RemainingHolds(const MemFileReader& reader, u64 count, u64 itemSize)
{
    // Divided rather than multiplied: the product of two file counts can overflow.
    const u64 remaining = reader.GetRemaining();
    return itemSize == 0 ? true : count <= remaining / itemSize;
}

bool ReadCheckedUInt(MemFileReader& reader, u32& out)
{
    if (reader.GetRemaining() < sizeof(u32))
        return false;
    out = reader.ReadUInt();
    return true;
}

bool ReadCheckedString(MemFileReader& reader, String& out)
{
    u32 length = 0;
    if (!ReadCheckedUInt(reader, length) || length > reader.GetRemaining())
        return false;
    std::string bytes(length, '\0');
    reader.Read(&bytes[0], length);
    bytes.resize(strnlen(bytes.c_str(), length));
    out = String(std::move(bytes));
    return true;
}

} // namespace Utils
