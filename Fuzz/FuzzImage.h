#pragma once
// Shared by the image fuzz targets: codecs registered once, assertions ignored,
// and a walk over every decoded byte so that a level smaller than it claims shows.
#include "FuzzSupport.h"
#include <cstring>
#include <vector>

#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace FuzzImage {


inline void Setup()
{
    static bool ready = false;
    if (!ready) {
        FuzzSupport::InstallAssertHandler();
        ImageLib::RegisterStandardCodecs();
        ready = true;
    }
}

// Sums every pixel byte; a complete image must hold what its levels claim.
inline unsigned Touch(const ImageLib::Image* image)
{
    unsigned sum = 0;
    for (i32 f = 0; f < image->GetFaceCount(); ++f)
        for (const ImageLib::Image::MipLevel& level : image->GetFace(u32(f)).m_Levels)
            for (u32 i = 0; i < level.GetDataSize(); ++i)
                sum += level.GetData()[i];
    if (image->IsComplete()) {
        const ImageLib::Image::MipLevel& top = image->GetFace(0).m_Levels[0];
        if (u64(top.GetDataSize()) != ImageLib::Image::LevelSize(image->GetPixelFormat(), top.m_nWidth, top.m_nHeight))
            __builtin_trap();
    }
    return sum;
}

// Decodes the bytes with one codec into a one-face image (or lets it build the
// faces). With resave, a decoded image is encoded again by the same codec and
// that file decoded once more.
inline void DecodeWith(u32 fileFormat, const u8* data, size_t size, i32 faceIndex, bool resave = false)
{
    ImageLib::Image* image = ImageLib::Image::Create();
    if (faceIndex >= 0)
        image->SetFaceCount(1);
    Utils::DataBlob* blob = Utils::DataBlob::Create(data, unsigned(size), false);
    const bool decoded = image->Load(blob, fileFormat, faceIndex, 0) == RESULT_OK;
    blob->Release();
    Touch(image);
    if (decoded && resave) {
        const ImageLib::Image::MipLevel& level = image->GetFace(0).m_Levels[0];
        Utils::DataBlob* saved = ImageLib::Image::Save(level.GetData(), fileFormat, image->GetPixelFormat(),
                                                       {level.m_nWidth, level.m_nHeight}, image->IsPremultiplied());
        if (saved) {
            DecodeWith(fileFormat, saved->GetData(), saved->GetSize(), 0);
            saved->Release();
        }
    }
    image->Release();
}

// Runs a stream loader (LoadImageFile, LoadTexFile) over a stream of the given name.
template <class Loader> void LoadStream(const char* name, const std::vector<u8>& file, Loader load)
{
    if (file.empty())
        return;
    u8* copy = new u8[file.size()];
    memcpy(copy, file.data(), file.size());
    Vfs::DataStream* stream = Vfs::DataStream::Create(name, copy, u32(file.size()));
    ImageLib::Image* image = load(stream);
    if (image) {
        Touch(image);
        image->Release();
    }
    delete stream;
}

inline void LoadFile(const char* name, const std::vector<u8>& file)
{
    LoadStream(name, file, ImageLib::LoadImageFile);
}

// Bytes in little-endian order for building headers around fuzz data.
inline void PutU32(std::vector<u8>& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(u8(value >> (8 * i)));
}

// Takes bytes from the front of the input; 0 once it is used up.
struct Input
{
    const u8* data;
    size_t size;
    u8 Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

} // namespace FuzzImage

namespace FuzzImage {

// The input as a file: the first byte is the mode; when its bit 0 is set,
// header(input, mode, file) puts a header made from the next bytes in front
// of the rest, so that the decoders get past their magic and size checks.
template <class Header> std::vector<u8> MakeFile(const uint8_t* data, size_t size, u8& mode, Header header)
{
    Setup();
    Input input{data, size};
    mode = input.Byte();
    std::vector<u8> file;
    if (mode & 1)
        header(input, mode, file);
    file.insert(file.end(), input.data, input.data + input.size);
    return file;
}

} // namespace FuzzImage
