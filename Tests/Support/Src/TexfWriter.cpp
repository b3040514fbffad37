// "TEXF" container writer for fixtures.
#include "TestSupport/TexfWriter.h"

#include <stdexcept>

namespace TestSupport {

namespace {

const unsigned kVersion1 = 0x100001;
const unsigned kVersion2 = 0x100002;
const unsigned kVersion3 = 0x100003;

Bytes Header(unsigned version)
{
    Bytes out = {'T', 'E', 'X', 'F'};
    AppendU32(out, version);
    return out;
}

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

} // namespace

unsigned TexfTag(const std::string& tag)
{
    if (tag.size() != 4)
        throw std::invalid_argument("TexfTag: a tag has four letters");
    return unsigned((unsigned char)tag[0]) | (unsigned((unsigned char)tag[1]) << 8) |
           (unsigned((unsigned char)tag[2]) << 16) | (unsigned((unsigned char)tag[3]) << 24);
}

Bytes WriteTexfV1(const TexfFace& face)
{
    Bytes out = Header(kVersion1);
    Bytes header(60, 0xEE); // bytes the reader does not look at
    SetU32(header, 0, face.format);
    SetU32(header, 16, unsigned(face.bytes.size()));
    Append(out, header);
    Append(out, face.bytes);
    return out;
}

Bytes WriteTexfV2(const std::vector<TexfV2Chunk>& chunks)
{
    Bytes out = Header(kVersion2);
    AppendU32(out, unsigned(chunks.size()));
    const size_t directory = out.size();
    out.resize(out.size() + chunks.size() * 8, 0);
    for (size_t i = 0; i < chunks.size(); ++i) {
        const TexfV2Chunk& chunk = chunks[i];
        SetU32(out, directory + i * 8, unsigned(out.size()));
        SetU32(out, directory + i * 8 + 4, 0xDDDDDDDDu);
        AppendU32(out, TexfTag(chunk.tag));
        if (chunk.tag == "INFO") {
            AppendU32(out, chunk.format);
            out.resize(out.size() + 12, 0);
        } else {
            Append(out, chunk.bytes);
        }
    }
    return out;
}

TexfV3Writer::TexfV3Writer() : m_Bytes(Header(kVersion3)) {}

void TexfV3Writer::AddInfo(unsigned kind, unsigned faceCount, unsigned info)
{
    AppendU32(m_Bytes, TexfTag("INFO"));
    AppendU32(m_Bytes, 80);
    Bytes body(80, 0);
    SetU32(body, 12, kind);
    SetU32(body, 16, faceCount);
    SetU32(body, 20, info);
    Append(m_Bytes, body);
}

void TexfV3Writer::AddData(const std::vector<TexfFace>& faces)
{
    Bytes body;
    for (const TexfFace& face : faces) {
        AppendU32(body, face.format);
        AppendU32(body, unsigned(face.bytes.size()));
        Append(body, face.bytes);
    }
    AddChunk("DATA", body);
}

void TexfV3Writer::AddChunk(const std::string& tag, const Bytes& body)
{
    AppendU32(m_Bytes, TexfTag(tag));
    AppendU32(m_Bytes, unsigned(body.size()));
    Append(m_Bytes, body);
}

} // namespace TestSupport
