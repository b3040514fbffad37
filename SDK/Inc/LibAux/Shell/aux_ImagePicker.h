#pragma once
// The picture picker of the platform layer and where picked pictures go. No
// photo library exists on this platform: a picker is answered with a picture
// file's path (PNG, TGA, ...), or cancelled, by whoever drives it (a script,
// a test); nothing in the program shows one. Its delegate (the application's
// shared delegate) turns the answer into a PNG for the image-picked callback.
// Main thread only.
#include "LibAux/Shell/aux_ViewController.h"
#include "Tier0/Utils/util_String.h"

namespace ImageLib {
class Image;
}
namespace Utils {
class CFuncPtrWrapper;
}

namespace Aux {

class ImagePicker;

// What a picker reports of a picked item. Picture files are stored the right
// way up, so no orientation comes with them.
struct PickedMedia
{
    Utils::String mediaType;                // MEDIA_TYPE_IMAGE for a picture
    const ImageLib::Image* image = nullptr; // the unedited picture; not owned
};

class ImagePickerDelegate
{
public:
    // An item was picked; the picker is still presented.
    virtual void OnImagePicked(ImagePicker* picker, const PickedMedia& media) = 0;
    // The user gave up; the picker is still presented.
    virtual void OnImagePickerCancelled(ImagePicker* picker) = 0;

protected:
    ~ImagePickerDelegate() = default;
};

class ImagePicker : public ViewController
{
public:
    static const char* const MEDIA_TYPE_IMAGE; // "public.image"

    // One reference for the caller.
    static ImagePicker* Create();

    // Not owned; null: answers reach nobody.
    void SetDelegate(ImagePickerDelegate* delegate) { m_pDelegate = delegate; }
    ImagePickerDelegate* GetDelegate() const { return m_pDelegate; }

    // ---- the user (the script's side) ----------------------------------------
    // Picks the picture file: the delegate hears it as a picture. A file that cannot be read or decoded is logged and the pick is
    // cancelled instead. False without a delegate.
    bool PickFile(const Utils::String& path);
    // The delegate hears the cancel. False without a delegate.
    bool Cancel();

private:
    ImagePicker() = default;
    ~ImagePicker() override = default;

    ImagePickerDelegate* m_pDelegate = nullptr;
};

// The callback picked pictures are handed to: invoked with (0, the PNG bytes
// as a Utils::DataBlob pointer, kept only for the call, 0) after a pick, and
// with (1, 0, 0) after a cancel. Null unless set.
Utils::CFuncPtrWrapper* GetImagePickedCallback();
// Takes a reference to the callback (null empties the slot) and lets the
// previous one go.
void SetImagePickedCallback(Utils::CFuncPtrWrapper* callback);

} // namespace Aux
