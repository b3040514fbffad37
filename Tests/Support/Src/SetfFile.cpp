#include "TestSupport/SetfFile.h"

#include <zlib.h>

#include <stdexcept>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

const size_t HEADER_SIZE = 16;

std::vector<unsigned char> Deflate(const std::vector<unsigned char>& raw)
{
    uLongf size = compressBound(raw.size());
    std::vector<unsigned char> out(size);
    if (compress2(out.data(), &size, raw.data(), raw.size(), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// A binary string at the position; false when it does not fit.
bool TakeString(const std::vector<unsigned char>& bytes, size_t& at, std::string& out)
{
    if (bytes.size() - at < 4)
        return false;
    const uint32_t length = ReadU32At(bytes, at);
    at += 4;
    if (length == 0 || bytes.size() - at < length || bytes[at + length - 1] != 0)
        return false;
    out.assign(reinterpret_cast<const char*>(&bytes[at]), length - 1);
    at += length;
    return true;
}

} // namespace

uint32_t SetfCheck(const std::string& value)
{
    uint32_t hash = 0;
    for (const char c : value)
        hash = hash * 131u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return (hash >> 16) ^ (hash & 0xFFFFu);
}

SetfEntry MakeSetfEntry(const std::string& key, const std::string& value)
{
    return SetfEntry{key, value, SetfCheck(value)};
}

std::vector<unsigned char> WriteSetfEntries(const std::vector<SetfEntry>& entries)
{
    std::vector<unsigned char> raw;
    AppendU32(raw, static_cast<uint32_t>(entries.size()));
    for (const SetfEntry& entry : entries) {
        AppendBinaryString(raw, entry.key);
        AppendBinaryString(raw, entry.value);
        AppendU32(raw, entry.check);
    }
    return WriteSetfCompressed(SETF_VERSION_ENTRIES, raw);
}

std::vector<unsigned char> WriteSetfCompressed(uint32_t version, const std::vector<unsigned char>& raw)
{
    const std::vector<unsigned char> packed = Deflate(raw);
    std::vector<unsigned char> out = {'S', 'E', 'T', 'F'};
    AppendU32(out, version);
    AppendU32(out, static_cast<uint32_t>(raw.size()));
    AppendU32(out, static_cast<uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::vector<unsigned char> WriteSetfXml(uint32_t version, const std::string& xmlText)
{
    return WriteSetfCompressed(version, std::vector<unsigned char>(xmlText.begin(), xmlText.end()));
}

bool ReadSetfEntries(const std::vector<unsigned char>& bytes, std::vector<SetfEntry>& out)
{
    out.clear();
    if (bytes.size() < HEADER_SIZE || ReadU32At(bytes, 0) != 0x46544553u || ReadU32At(bytes, 4) != SETF_VERSION_ENTRIES)
        return false;
    const uint32_t rawSize = ReadU32At(bytes, 8);
    const uint32_t packedSize = ReadU32At(bytes, 12);
    if (bytes.size() - HEADER_SIZE != packedSize)
        return false;
    std::vector<unsigned char> raw(rawSize);
    uLongf size = rawSize;
    if (uncompress(raw.data(), &size, bytes.data() + HEADER_SIZE, packedSize) != Z_OK || size != rawSize)
        return false;

    if (raw.size() < 4)
        return false;
    const uint32_t count = ReadU32At(raw, 0);
    size_t at = 4;
    for (uint32_t index = 0; index < count; ++index) {
        SetfEntry entry;
        if (!TakeString(raw, at, entry.key) || !TakeString(raw, at, entry.value) || raw.size() - at < 4)
            return false;
        entry.check = ReadU32At(raw, at);
        at += 4;
        out.push_back(entry);
    }
    return at == raw.size();
}

} // namespace TestSupport
