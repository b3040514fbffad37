// "TEXF" texture containers. Every offset, count and size comes from the file,
// so each is checked against the bytes that are there before it is used.
#include "Tier0/Image/img_TextureFile.h"

#include "Image/CodecUtil.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace ImageLib {

namespace {

const u32 kMagic = MakeFourCC('T', 'E', 'X', 'F');
const u32 kTagInfo = MakeFourCC('I', 'N', 'F', 'O');
const u32 kTagData = MakeFourCC('D', 'A', 'T', 'A');
const u32 kVersion1HeaderSize = 60;
const u32 kVersion1FormatOffset = 0;
const u32 kVersion1SizeOffset = 16;
const u32 kVersion3InfoSize = 80;

// Formats whose codec builds the image's faces itself.
bool BuildsOwnFaces(u32 format)
{
    return format == Image::FILE_FORMAT_DDS || format == Image::FILE_FORMAT_BLP || format == Image::FILE_FORMAT_PVR;
}

u32 WordAt(const u8* bytes)
{
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

class TexFileReader
{
public:
    TexFileReader(Vfs::DataStream* stream, u64 param)
        : m_pStream(stream), m_Reader(stream->GetData(), stream->GetSize()), m_nParam(param)
    {
    }
    ~TexFileReader() { Utils::SafeRelease(m_pImage); }

    // The decoded image handed to the caller, or null (with a logged reason).
    Image* Read();

private:
    bool ReadVersion1();
    bool ReadVersion2();
    bool ReadVersion3();
    bool ReadVersion3Data(u32 kind, u32 faceCount, u32 info);

    // Replaces the image being built with a new one of the given face count.
    void StartImage(u32 faceCount);
    // Decodes one embedded file into face faceIndex (or lets the codec make the faces).
    bool Decode(const u8* bytes, u32 size, u32 format, i32 faceIndex);
    bool Fail(const char* reason);

    Vfs::DataStream* m_pStream;
    ByteReader m_Reader;
    u64 m_nParam;
    Image* m_pImage = nullptr;
};

bool TexFileReader::Fail(const char* reason)
{
    Utils::LogError("LoadTexFile [%s] : %s", m_pStream->GetName().c_str(), reason);
    return false;
}

void TexFileReader::StartImage(u32 faceCount)
{
    Utils::SafeRelease(m_pImage);
    m_pImage = Image::Create();
    m_pImage->SetFaceCount(faceCount);
}

bool TexFileReader::Decode(const u8* bytes, u32 size, u32 format, i32 faceIndex)
{
    if (size == 0)
        return Fail("an embedded image is empty.");
    if (BuildsOwnFaces(format)) {
        m_pImage->ClearFaces();
        faceIndex = -1;
    }
    Utils::DataBlob* blob = Utils::DataBlob::Create(bytes, size, false);
    const u32 result = m_pImage->Load(blob, format, faceIndex, m_nParam);
    blob->Release();
    return result == RESULT_OK || Fail("an embedded image cannot be decoded.");
}

// A 60-byte header naming the format and size of the one embedded file.
bool TexFileReader::ReadVersion1()
{
    if (!m_Reader.Has(kVersion1HeaderSize))
        return Fail("the header is cut short.");
    const u8* header = m_Reader.Current();
    const u32 format = WordAt(header + kVersion1FormatOffset);
    const u32 size = WordAt(header + kVersion1SizeOffset);
    m_Reader.Skip(kVersion1HeaderSize);
    if (!m_Reader.Has(size))
        return Fail("the embedded image runs past the end of the file.");
    StartImage(1);
    m_pImage->SetImageKind(Image::IMAGE_2D);
    return Decode(m_Reader.Current(), size, format, 0);
}

// A directory of chunk offsets; "INFO" names the format, "DATA" runs to the end.
bool TexFileReader::ReadVersion2()
{
    u32 count = 0;
    if (!m_Reader.ReadU32(count) || !m_Reader.Has(u64(count) * 8))
        return Fail("the chunk directory is cut short.");
    std::vector<u32> offsets(count);
    for (u32& offset : offsets) {
        u32 unused = 0;
        m_Reader.ReadU32(offset);
        m_Reader.ReadU32(unused);
    }

    bool haveFormat = false;
    u32 format = 0;
    for (const u32 offset : offsets) {
        u32 tag = 0;
        if (!m_Reader.SeekTo(offset) || !m_Reader.ReadU32(tag))
            return Fail("a chunk lies outside the file.");
        if (tag == kTagInfo) {
            if (!m_Reader.ReadU32(format))
                return Fail("the INFO chunk is cut short.");
            haveFormat = true;
        } else if (tag == kTagData) {
            if (!haveFormat)
                return Fail("a DATA chunk comes before any INFO chunk.");
            StartImage(1);
            m_pImage->SetImageKind(Image::IMAGE_2D);
            if (!Decode(m_Reader.Current(), m_Reader.Remaining(), format, 0))
                return false;
        }
    }
    return true;
}

// Tagged chunks with sizes: "INFO" gives kind, face count and information word,
// "DATA" holds every face as {format, size, bytes}.
bool TexFileReader::ReadVersion3()
{
    if (m_Reader.Remaining() == 0)
        return Fail("nothing follows the version.");
    u32 kind = 0;
    u32 faceCount = 0;
    u32 info = 0;
    while (m_Reader.Remaining() >= 8) {
        u32 tag = 0;
        u32 size = 0;
        m_Reader.ReadU32(tag);
        m_Reader.ReadU32(size);
        if (tag == kTagInfo) {
            // The chunk is read as 80 bytes whatever its size field says.
            if (!m_Reader.Has(kVersion3InfoSize))
                return Fail("the INFO chunk is cut short.");
            const u8* chunk = m_Reader.Current();
            kind = WordAt(chunk + 12);
            faceCount = WordAt(chunk + 16);
            info = WordAt(chunk + 20);
            m_Reader.Skip(kVersion3InfoSize);
        } else if (tag == kTagData) {
            if (!ReadVersion3Data(kind, faceCount, info))
                return false;
        } else if (!m_Reader.Skip(size)) {
            return Fail("a chunk runs past the end of the file.");
        }
    }
    return true;
}

bool TexFileReader::ReadVersion3Data(u32 kind, u32 faceCount, u32 info)
{
    const u32 faces = faceCount != 0 ? faceCount : 1;
    if (faces > Image::CUBE_FACE_COUNT)
        return Fail("more than six faces.");
    StartImage(faces);
    m_pImage->GetImageData().m_nInfo = info;
    if (kind != 0)
        m_pImage->SetImageKind(kind);
    for (u32 i = 0; i < faces; ++i) {
        u32 format = 0;
        u32 size = 0;
        if (!m_Reader.ReadU32(format) || !m_Reader.ReadU32(size))
            return Fail("a face header is cut short.");
        if (!m_Reader.Has(size))
            return Fail("a face runs past the end of the file.");
        if (!Decode(m_Reader.Current(), size, format, i32(i)))
            return false;
        m_Reader.Skip(size);
    }
    return true;
}

Image* TexFileReader::Read()
{
    u32 magic = 0;
    u32 version = 0;
    if (!m_Reader.ReadU32(magic) || magic != kMagic) {
        Fail("not a TEXF container.");
        return nullptr;
    }
    if (!m_Reader.ReadU32(version)) {
        Fail("the version is missing.");
        return nullptr;
    }
    bool ok = false;
    switch (version) {
    case TEXF_VERSION_1: ok = ReadVersion1(); break;
    case TEXF_VERSION_2: ok = ReadVersion2(); break;
    case TEXF_VERSION_3: ok = ReadVersion3(); break;
    default: Utils::LogError("LoadTexFile [%s] : unknown version 0x%x.", m_pStream->GetName().c_str(), version); break;
    }
    if (!ok)
        return nullptr;
    if (!m_pImage) {
        Fail("no DATA chunk.");
        return nullptr;
    }
    if (!m_pImage->IsComplete()) {
        Fail("the image is incomplete.");
        return nullptr;
    }
    Image* image = m_pImage;
    m_pImage = nullptr;
    return image;
}

} // namespace

Image* LoadTexFile(Vfs::DataStream* stream, u64 param)
{
    if (!stream)
        return nullptr;
    return TexFileReader(stream, param).Read();
}

} // namespace ImageLib
