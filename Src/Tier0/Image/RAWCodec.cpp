// "RAWF": magic, version, pixel format, width, height, premultiplied flag and
// data size (u32 little-endian each), 52 reserved bytes, then the pixel bytes.
#include "Image/CodecUtil.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_MemFile.h"

namespace ImageLib {

const u32 RAWCodec::MAGIC = MakeFourCC('R', 'A', 'W', 'F');

namespace {

const u32 kReservedWords = 13;

} // namespace

Utils::DataBlob* RAWCodec::Save(const u8* pixels, u32 pixelFormat, const Utils::Dim<u32>& size, bool premultiplied)
{
    if (!pixels || (pixelFormat != Image::PIXEL_RGB8 && pixelFormat != Image::PIXEL_RGBA8))
        return nullptr;
    const u64 dataSize = Image::LevelSize(pixelFormat, size.width, size.height);
    if (dataSize == 0 || dataSize > 0xFFFFFFFFull - HEADER_SIZE)
        return nullptr;

    Utils::MemFileWriter* writer = Utils::MemFileWriter::Create();
    const u32 header[] = {MAGIC, VERSION, pixelFormat, size.width, size.height, premultiplied ? 1u : 0u, u32(dataSize)};
    for (u32 word : header)
        writer->WriteUInt(word);
    for (u32 i = 0; i < kReservedWords; ++i)
        writer->WriteUInt(0);
    writer->Write(pixels, u32(dataSize));
    Utils::DataBlob* blob = Utils::DataBlob::Create(writer->GetData(), writer->GetSize(), true);
    writer->Release();
    return blob;
}

u32 RAWCodec::Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param)
{
    if (!CheckFaceIndex(data, faceIndex, "RAWF"))
        return RESULT_FAIL;
    ByteReader reader(blob->GetData(), blob->GetSize());
    u32 magic = 0, version = 0, pixelFormat = 0, width = 0, height = 0, premultiplied = 0, dataSize = 0;
    if (!reader.ReadU32(magic) || !reader.ReadU32(version) || magic != MAGIC || version != VERSION) {
        Utils::LogError("RAWF : not a raw image of version 0x%x.", VERSION);
        return RESULT_FAIL;
    }
    if (!reader.ReadU32(pixelFormat) || !reader.ReadU32(width) || !reader.ReadU32(height) ||
        !reader.ReadU32(premultiplied) || !reader.ReadU32(dataSize) || !reader.Skip(kReservedWords * 4)) {
        Utils::LogError("RAWF : the header is cut short.");
        return RESULT_FAIL;
    }
    // The stored size must be what the pixels need, and all of it must be there.
    const u64 needed = Image::LevelSize(pixelFormat, width, height);
    if (Image::BytesPerPixel(pixelFormat) == 0 || needed == 0 || dataSize != needed || !reader.Has(dataSize)) {
        Utils::LogError("RAWF : %u data bytes for %u x %u pixels of format %u (%u bytes there).", dataSize, width,
                        height, pixelFormat, reader.Remaining());
        return RESULT_FAIL;
    }

    std::vector<u8> pixels(reader.Current(), reader.Current() + dataSize);
    StoreSingleLevel(data, faceIndex, pixels, width, height, pixelFormat);
    data.m_bPremultiplied = premultiplied != 0 ? 1 : 0;
    return RESULT_OK;
}

} // namespace ImageLib
