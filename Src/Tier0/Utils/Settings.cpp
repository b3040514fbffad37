#include "Tier0/Utils/util_Settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Tier0/Compression/util_Compress.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Tier0/Utils/util_ReplaceFile.h"
#include "Tier0/Utils/util_Xml.h"
#include "Utils/CheckedRead.h"

namespace Utils {

namespace {

const u32 CHECK_MULTIPLIER = 131;
const u32 SETTINGS_FILE_MODE = 0644;
// zlib never inflates much beyond 1032 to 1, so a larger promised size is a lie;
// the cap keeps one damaged word from asking for gigabytes.
const u64 MAX_INFLATE_RATIO = 1032;
const u32 MAX_RAW_SIZE = 256u << 20;
// Smallest entry: two empty strings (their length words) and the check value.
const u64 MIN_ENTRY_SIZE = 12;

u32 ReadWord(const u8* data)
{
    return u32(data[0]) | (u32(data[1]) << 8) | (u32(data[2]) << 16) | (u32(data[3]) << 24);
}

void AppendWord(std::vector<u8>& out, u32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(u8(value >> shift));
}

// The whole text as a base-10 number; the default when there is no text or it
// does not parse.
template <class T> T ParsedOr(const String* text, T defaultValue, bool (*parse)(const String&, T&, int))
{
    T value = T();
    return text && parse(*text, value, 10) ? value : defaultValue;
}

} // namespace

Settings* Settings::getInstance()
{
    static Settings s_Settings;
    return &s_Settings;
}

u32 Settings::CheckValue(const String& value)
{
    u32 hash = 0;
    for (const char c : value)
        hash = hash * CHECK_MULTIPLIER + u32(i32(i8(c)));
    return (hash >> 16) ^ (hash & 0xFFFF);
}

const String* Settings::Find(const String& key) const
{
    const EntryMap::const_iterator it = m_Entries.find(key);
    return it == m_Entries.end() ? nullptr : &it->second;
}

bool Settings::HasKey(const String& key) const
{
    return Find(key) != nullptr;
}

bool Settings::GetBool(const String& key, bool defaultValue) const
{
    return ParsedOr<i32>(Find(key), defaultValue ? 1 : 0, &StringUtil::ToInt32) != 0;
}

i32 Settings::GetInt(const String& key, i32 defaultValue) const
{
    return ParsedOr<i32>(Find(key), defaultValue, &StringUtil::ToInt32);
}

u32 Settings::GetUInt(const String& key, u32 defaultValue) const
{
    return ParsedOr<u32>(Find(key), defaultValue, &StringUtil::ToUInt32);
}

i64 Settings::GetInt64(const String& key, i64 defaultValue) const
{
    return ParsedOr<i64>(Find(key), defaultValue, &StringUtil::ToInt64);
}

u64 Settings::GetUInt64(const String& key, u64 defaultValue) const
{
    return ParsedOr<u64>(Find(key), defaultValue, &StringUtil::ToUInt64);
}

void Settings::SetBool(const String& key, bool value)
{
    m_Entries[key] = String::Format("%d", value ? 1 : 0);
}

void Settings::SetInt(const String& key, i32 value)
{
    m_Entries[key] = String::Format("%d", value);
}

void Settings::SetUInt(const String& key, u32 value)
{
    m_Entries[key] = String::Format("%d", i32(value));
}

void Settings::SetInt64(const String& key, i64 value)
{
    m_Entries[key] = String::Format("%lld", static_cast<long long>(value));
}

bool Settings::BuildFile(std::vector<u8>& out) const
{
    // Key order, then shuffled with the C library's generator.
    std::vector<std::pair<String, String>> pairs(m_Entries.begin(), m_Entries.end());
    for (size_t i = 1; i < pairs.size(); ++i)
        std::swap(pairs[i], pairs[size_t(rand()) % (i + 1)]);

    MemFileWriter* writer = MemFileWriter::Create();
    writer->WriteUInt(u32(pairs.size()));
    for (const std::pair<String, String>& pair : pairs) {
        writer->WriteString(pair.first);
        writer->WriteString(pair.second);
        writer->WriteUInt(CheckValue(pair.second));
    }
    const u32 rawSize = writer->GetSize();
    u32 compressedSize = CompressBound(rawSize);
    std::vector<u8> compressed(compressedSize);
    const bool packed = Compress(compressed.data(), compressedSize, writer->GetData(), rawSize, 10);
    writer->Release();
    if (!packed)
        return false;

    out.clear();
    out.reserve(sizeof(SettingsFileHeader) + compressedSize);
    AppendWord(out, SettingsFileHeader::MAGIC);
    AppendWord(out, SettingsFileHeader::VERSION_ENTRIES);
    AppendWord(out, rawSize);
    AppendWord(out, compressedSize);
    out.insert(out.end(), compressed.begin(), compressed.begin() + compressedSize);
    return true;
}

u32 Settings::Save()
{
    if (m_FileName.empty())
        return RESULT_FAIL;
    std::vector<u8> bytes;
    if (!BuildFile(bytes)) {
        LogError("Saving settings to file [%s] failed, can not compress the settings!", m_FileName.c_str());
        return RESULT_FAIL;
    }
    switch (ReplaceFile(GetDocumentPath(m_FileName), bytes.data(), bytes.size(), SETTINGS_FILE_MODE)) {
    case ReplaceFileResult::OK:
        return RESULT_OK;
    case ReplaceFileResult::CANNOT_OPEN:
        LogError("Saving settings to file [%s] failed, can not open file for writing!", m_FileName.c_str());
        return RESULT_FAIL;
    case ReplaceFileResult::CANNOT_WRITE:
        break;
    }
    LogError("Saving settings to file [%s] failed, can not write the file!", m_FileName.c_str());
    return RESULT_FAIL;
}

u32 Settings::Load()
{
    if (m_FileName.empty())
        return RESULT_FAIL;
    FILE* file = fopen(GetDocumentPath(m_FileName).c_str(), "rb");
    if (!file) {
        LogError("Load settings to file [%s] failed, can not open file for reading!", m_FileName.c_str());
        return RESULT_FAIL;
    }
    DataBlob* blob = DataBlob::CreateFromFile(file);
    fclose(file);
    if (!blob) {
        LogError("Load settings to file [%s] failed, can not read the file!", m_FileName.c_str());
        return RESULT_FAIL;
    }
    const u32 result = LoadFromBlob(blob);
    blob->Release();
    return result;
}

u32 Settings::LoadFromBlob(DataBlob* blob)
{
    if (!ENGINE_ASSERT(blob))
        return RESULT_FAIL;
    const u8* data = blob->GetData();
    const u32 size = blob->GetSize();
    if (size < 8 || ReadWord(data) != SettingsFileHeader::MAGIC)
        return LoadXml(data, size);
    switch (ReadWord(data + 4)) {
    case SettingsFileHeader::VERSION_ENTRIES:
        return LoadEntries(data, size);
    case SettingsFileHeader::VERSION_XML_1:
    case SettingsFileHeader::VERSION_XML_2:
        return LoadCompressedXml(data, size);
    default:
        // Unknown versions are tried as text, which reports them as invalid.
        return LoadXml(data, size);
    }
}

bool Settings::Inflate(const u8* data, u32 size, std::vector<u8>& out) const
{
    if (size < sizeof(SettingsFileHeader))
        return false;
    const u32 rawSize = ReadWord(data + 8);
    const u32 compressedSize = ReadWord(data + 12);
    const u32 available = size - u32(sizeof(SettingsFileHeader));
    if (compressedSize > available || rawSize > MAX_RAW_SIZE || rawSize > compressedSize * MAX_INFLATE_RATIO)
        return false;
    out.resize(rawSize);
    u32 inflatedSize = rawSize;
    return rawSize > 0 && Uncompress(out.data(), inflatedSize, data + sizeof(SettingsFileHeader), compressedSize) &&
           inflatedSize == rawSize;
}

u32 Settings::LoadEntries(const u8* data, u32 size)
{
    std::vector<u8> raw;
    EntryMap entries;
    bool complete = Inflate(data, size, raw);
    if (complete) {
        DataBlob* blob = DataBlob::Create(raw.data(), u32(raw.size()), false);
        MemFileReader* reader = MemFileReader::Create(blob);
        u32 count = 0;
        complete = ReadCheckedUInt(*reader, count) && RemainingHolds(*reader, count, MIN_ENTRY_SIZE);
        for (u32 index = 0; complete && index < count; ++index) {
            String key;
            String value;
            u32 check = 0;
            complete = ReadCheckedString(*reader, key) && ReadCheckedString(*reader, value) &&
                       ReadCheckedUInt(*reader, check);
            // An entry edited behind its check value is dropped; the first of a key wins.
            if (complete && check == CheckValue(value))
                entries.emplace(std::move(key), std::move(value));
        }
        reader->Release();
        blob->Release();
    }
    if (!complete) {
        LogError("Loading setting file [%s] failed, the file is damaged.", m_FileName.c_str());
        return RESULT_FAIL;
    }
    m_Entries.swap(entries);
    return RESULT_OK;
}

u32 Settings::LoadCompressedXml(const u8* data, u32 size)
{
    std::vector<u8> text;
    if (!Inflate(data, size, text)) {
        LogError("Loading setting file [%s] failed, the file is damaged.", m_FileName.c_str());
        return RESULT_FAIL;
    }
    return LoadXml(text.data(), u32(text.size()));
}

u32 Settings::LoadXml(const u8* text, u32 size)
{
    DataBlob* blob = DataBlob::Create(text, size, false);
    XmlParser* parser = XmlParser::Create(blob, m_FileName);
    const XmlNode root = parser->GetRoot();
    const bool valid = !root.IsEmpty();
    if (valid) {
        EntryMap entries;
        for (XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
            String value;
            node.GetText(value, String());
            entries.emplace(node.GetName(), value);
        }
        m_Entries.swap(entries);
    }
    XmlParser::Release(parser);
    blob->Release();
    if (!valid) {
        Log("Loading setting file [%s] failed, not a valid xml file.", m_FileName.c_str());
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

} // namespace Utils
