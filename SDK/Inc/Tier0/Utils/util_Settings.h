#pragma once
// The persistent key/value store that holds the game's progress. Every value is
// kept as text; typed getters fall back to the caller's default. The store is
// saved to and loaded from one "SETF" file in the documents folder.
#include <map>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Utils {

class DataBlob;

// Layout of the settings file's first words.
struct SettingsFileHeader
{
    u32 magic;          // "SETF"
    u32 version;        // VERSION_ENTRIES, or an older compressed-XML version
    u32 rawSize;        // bytes of the payload before compression
    u32 compressedSize; // bytes of the zlib data that follow

    static const u32 MAGIC = MakeFourCC('S', 'E', 'T', 'F');
    // zlib-compressed XML text (both read alike).
    static const u32 VERSION_XML_1 = 0x10000001;
    static const u32 VERSION_XML_2 = 0x10000002;
    // zlib-compressed entry list: count, then key, value, check value per entry.
    static const u32 VERSION_ENTRIES = 0x10000003;
};

class Settings
{
public:
    typedef std::map<String, String> EntryMap;

    // The program's store.
    static Settings* getInstance();
    // A fresh empty store (the program uses getInstance; tests make their own).
    Settings() = default;

    // The settings file's name inside the documents folder; empty until set.
    void setFileName(const String& fileName) { m_FileName = fileName; }
    const String& getFileName() const { return m_FileName; }

    bool HasKey(const String& key) const;
    // Base-10 whole-text parses; the default when the key is absent or the text
    // does not parse.
    bool GetBool(const String& key, bool defaultValue) const;
    i32 GetInt(const String& key, i32 defaultValue) const;
    u32 GetUInt(const String& key, u32 defaultValue) const;
    i64 GetInt64(const String& key, i64 defaultValue) const;
    u64 GetUInt64(const String& key, u64 defaultValue) const;

    // Change memory only; Save writes the file.
    void SetBool(const String& key, bool value);
    void SetInt(const String& key, i32 value);
    // Stored as the signed number with the same bits; GetUInt reads it back whole.
    void SetUInt(const String& key, u32 value);
    void SetInt64(const String& key, i64 value);

    // Writes the current file form through a temporary file that replaces the
    // old one only once it is complete on disk. 0, or 31 (logged) with the old
    // file left as it was.
    u32 Save();
    // Reads the file (any form). 0 when it was read whole; 31 (logged) otherwise,
    // and the entries in memory stay as they were.
    u32 Load();
    // The same for a file's bytes already in memory.
    u32 LoadFromBlob(DataBlob* blob);

    const EntryMap& GetEntries() const { return m_Entries; }

    // The value's check: a multiplicative hash of its bytes (taken signed) with
    // the upper 16 bits folded into the lower by exclusive or; 0 for "".
    static u32 CheckValue(const String& value);

private:
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const String* Find(const String& key) const;
    bool BuildFile(std::vector<u8>& out) const;
    bool Inflate(const u8* data, u32 size, std::vector<u8>& out) const;
    u32 LoadEntries(const u8* data, u32 size);
    u32 LoadCompressedXml(const u8* data, u32 size);
    u32 LoadXml(const u8* text, u32 size);

    EntryMap m_Entries;
    String m_FileName;
};

} // namespace Utils
