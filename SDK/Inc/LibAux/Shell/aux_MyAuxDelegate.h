#pragma once
// The application's shared delegate of its platform objects: every alert it
// is given reports its presses here, and so do the store's product page and
// the picture picker. Alerts are told apart by their tag: 0 is the message
// box's question, 1 the optional update prompt (cancel, okay) and 2 the
// forced one (okay). Made on first use and kept for the whole run. Main
// thread only.
#include "LibAux/Shell/aux_AlertView.h"
#include "LibAux/Shell/aux_ImagePicker.h"
#include "LibAux/Shell/aux_StoreProductPage.h"
#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

// Where an accepted update prompt leads: the application-information
// service's update address, read at the press.
class UpdateAddressSource
{
public:
    virtual Utils::String GetUpdateAddress() const = 0;

protected:
    ~UpdateAddressSource() = default;
};

class MyAuxDelegate final : public AlertViewDelegate, public StoreProductPageDelegate, public ImagePickerDelegate
{
public:
    // Tags of the update prompts' alerts.
    static const i32 TAG_OPTIONAL_UPDATE = 1;
    static const i32 TAG_FORCED_UPDATE = 2;

    // Made on first use; destroyInstance frees it at termination (the next
    // sharedInstance makes a fresh one).
    static MyAuxDelegate* sharedInstance();
    static void destroyInstance();

    // Tag 0: the message box (0 for the first button, 1 for any other). Tag 1
    // with button 1, or tag 2 with button 0: the update address ("AppURL") is
    // opened. Anything else does nothing.
    void OnAlertButtonClicked(AlertView* alert, u32 button) override;
    // The page is taken down, then released: the reference its maker gave up.
    void OnProductPageFinished(StoreProductPage* page) override;

    // A picked picture goes to the image-picked callback as PNG bytes, no
    // taller than the screen's long side in pixels; a cancel as (1, 0, 0).
    // Then the picker is taken down (or dropped from the popover).
    void OnImagePicked(ImagePicker* picker, const PickedMedia& media) override;
    void OnImagePickerCancelled(ImagePicker* picker) override;
    // Shows the picker in a popover from POPOVER_ANCHOR of the root view
    // controller's view (arrow up), kept here until the picker answers.
    void popIPadImagePicker(ImagePicker* picker);
    static const Utils::Rect<float> POPOVER_ANCHOR; // (0, 0, 100, 100)
    // The picker the popover shows; null when none.
    ImagePicker* GetPopoverPicker() const { return m_pPopoverPicker; }

    // Ends the program the way a user's quit does: the platform loop's quit
    // request, after which the application terminates and the program exits
    // with status 0.
    void exitApplication();

    // Where accepted update prompts lead (not owned); the service that shows
    // an update prompt sets itself. Null: an accepted prompt opens nothing.
    void SetUpdateAddressSource(const UpdateAddressSource* source) { m_pUpdateSource = source; }
    const UpdateAddressSource* GetUpdateAddressSource() const { return m_pUpdateSource; }

private:
    MyAuxDelegate() = default;
    ~MyAuxDelegate();
    MyAuxDelegate(const MyAuxDelegate&) = delete;
    MyAuxDelegate& operator=(const MyAuxDelegate&) = delete;

    // After an answer: a picker shown modally is taken down, one in the popover dropped.
    void FinishPicker(ImagePicker* picker);

    const UpdateAddressSource* m_pUpdateSource = nullptr;
    ImagePicker* m_pPopoverPicker = nullptr; // one reference while in the popover
};

} // namespace Aux
