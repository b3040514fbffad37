#include "LibAux/Shell/aux_ImagePicker.h"

#include <algorithm>
#include <cstdio>

#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The one slot; let go of at exit.
struct ImagePickedSlot
{
    ~ImagePickedSlot() { Utils::SafeRelease(callback); }
    Utils::CFuncPtrWrapper* callback = nullptr;
};

ImagePickedSlot& Slot()
{
    static ImagePickedSlot s_Slot;
    return s_Slot;
}

// The picture in the file, decoded by its extension; null (logged) when it
// cannot be read or decoded.
ImageLib::Image* LoadPicture(const Utils::String& path)
{
    FILE* const file = fopen(path.c_str(), "rb");
    Utils::DataBlob* bytes = file ? Utils::DataBlob::CreateFromFile(file) : nullptr;
    if (file)
        fclose(file);
    if (!bytes || bytes->GetSize() == 0) {
        Utils::SafeRelease(bytes);
        Utils::LogError("ImagePicker: the picture [%s] cannot be read.", path.c_str());
        return nullptr;
    }
    u8* const copy = new u8[bytes->GetSize()];
    std::copy(bytes->GetData(), bytes->GetData() + bytes->GetSize(), copy);
    Vfs::DataStream* const stream = Vfs::DataStream::Create(path, copy, bytes->GetSize());
    bytes->Release();
    ImageLib::Image* const picture = ImageLib::LoadImageFile(stream);
    delete stream;
    if (!picture)
        Utils::LogError("ImagePicker: [%s] is no picture this program reads.", path.c_str());
    return picture;
}

} // namespace

const char* const ImagePicker::MEDIA_TYPE_IMAGE = "public.image";

ImagePicker* ImagePicker::Create()
{
    return new ImagePicker();
}

bool ImagePicker::PickFile(const Utils::String& path)
{
    if (!m_pDelegate)
        return false;
    ImageLib::Image* const picture = LoadPicture(path);
    if (!picture) {
        m_pDelegate->OnImagePickerCancelled(this);
        return true;
    }
    PickedMedia media;
    media.mediaType = MEDIA_TYPE_IMAGE;
    media.image = picture;
    m_pDelegate->OnImagePicked(this, media);
    picture->Release();
    return true;
}

bool ImagePicker::Cancel()
{
    if (!m_pDelegate)
        return false;
    m_pDelegate->OnImagePickerCancelled(this);
    return true;
}

Utils::CFuncPtrWrapper* GetImagePickedCallback()
{
    return Slot().callback;
}

void SetImagePickedCallback(Utils::CFuncPtrWrapper* callback)
{
    if (callback)
        callback->AddRef();
    Utils::SafeRelease(Slot().callback);
    Slot().callback = callback;
}

} // namespace Aux
