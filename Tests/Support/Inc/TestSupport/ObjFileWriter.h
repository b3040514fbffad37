#pragma once
// Writes game-object files ("obj", magic "GOBF") for tests, byte by byte from
// the format: the magic and version, then chunks of a u32 tag, a u32 size and
// the content. Version 0x20001 stores objects by id with their class names
// ("CONT") and the links between them ("BIND"); versions 0x10001 to 0x10005
// store objects by name under their parent's name, the class as a u32
// "ClassID" value (0x10001: an old class number "ObjectID") that the caller
// puts in the value set. "INFO" and "FILS" are shared.
#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport/ValueSetWriter.h"

namespace TestSupport {

// The class id of a class name, as the class registry hashes it (the "ClassID"
// of the older versions).
uint32_t ClassIdOf(const std::string& className);

class ObjFileWriter
{
public:
    static constexpr uint32_t MAGIC = 0x46424F47; // "GOBF"
    static constexpr uint32_t BIND_COMPONENT = 0;
    static constexpr uint32_t BIND_CHILD = 1;

    struct Object
    {
        uint32_t m_nId;
        std::string m_ClassName;
        ValueSetWriter m_Values;
    };
    struct LegacyObject
    {
        std::string m_ParentName;
        std::string m_Name;
        ValueSetWriter m_Values;
    };
    struct Bind
    {
        uint32_t m_nObject;
        uint32_t m_nParent;
        uint8_t m_nKind;
    };

    explicit ObjFileWriter(uint32_t version = 0x20001, uint32_t magic = MAGIC);

    // "CONT" of version 0x20001.
    ObjFileWriter& Cont(const std::vector<Object>& objects);
    // "CONT" of versions 0x10001 to 0x10005.
    ObjFileWriter& LegacyCont(const std::vector<LegacyObject>& objects);
    ObjFileWriter& Binds(const std::vector<Bind>& binds);
    // Two texts, the kind, 8 info bytes (two u32) and 68 reserved bytes.
    ObjFileWriter& Info(uint32_t kind, uint32_t info0, uint32_t info1);
    ObjFileWriter& Files(const std::vector<std::string>& fileNames);
    // Any chunk as given (size as stated, true or not).
    ObjFileWriter& Chunk(uint32_t tag, const std::vector<uint8_t>& content);
    ObjFileWriter& ChunkWithSize(uint32_t tag, uint32_t statedSize, const std::vector<uint8_t>& content);
    // Bytes after the last chunk.
    ObjFileWriter& Trailing(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<unsigned char> File() const { return std::vector<unsigned char>(m_Bytes.begin(), m_Bytes.end()); }

    static constexpr uint32_t Tag(char a, char b, char c, char d)
    {
        return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
               (uint32_t(uint8_t(d)) << 24);
    }

private:
    std::vector<uint8_t> m_Bytes;
};

// The same small game object in every version: a root game object "hero" (id 0)
// holding the nodes "body" (at (1, 2, 3)) and "hidden" (InitVisible false),
// and "body" holding the node "head" (layer 7). Version 0x20001 names the
// classes; older versions give "ClassID" (0x10001: "ObjectID" 0x4008 and 0x1000).
std::vector<unsigned char> WriteSampleObjFile(uint32_t version);

} // namespace TestSupport
