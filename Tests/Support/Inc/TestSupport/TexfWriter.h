#pragma once
// Builds "TEXF" texture containers of the three versions around encoded images.
#include "TestSupport/ImageWriters.h"

namespace TestSupport {

// One encoded image inside a container.
struct TexfFace
{
    TexfFace() : format(4) {}
    TexfFace(unsigned fileFormat, const Bytes& file) : format(fileFormat), bytes(file) {}

    unsigned format; // image file-format code (4 PNG, 7 TGA, 10 PVR, 11 RAW)
    Bytes bytes;     // the encoded file
};

// Version 0x100001: the 60-byte header (format at 0, size at 16), then the file.
Bytes WriteTexfV1(const TexfFace& face);

// Version 0x100002: a directory of chunk offsets. The chunks are laid out in
// the order given; a "DATA" chunk runs to the end, so it normally comes last.
struct TexfV2Chunk
{
    TexfV2Chunk() : tag("INFO"), format(4) {}

    std::string tag; // "INFO", "DATA" or any four letters
    unsigned format; // INFO: the file-format code
    Bytes bytes;     // DATA: the encoded file; other tags: the chunk body
};
Bytes WriteTexfV2(const std::vector<TexfV2Chunk>& chunks);

// Version 0x100003: tagged chunks with sizes, in the order they are added.
class TexfV3Writer
{
public:
    TexfV3Writer();
    // 80 bytes: 12 unread, kind, face count, information word, 56 unread.
    void AddInfo(unsigned kind, unsigned faceCount, unsigned info);
    // Each face as {format, size, bytes}; the chunk size is their total.
    void AddData(const std::vector<TexfFace>& faces);
    void AddChunk(const std::string& tag, const Bytes& body);
    Bytes Build() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

// The four bytes of a tag as the u32 the containers store.
unsigned TexfTag(const std::string& tag);

} // namespace TestSupport
