#include "LibAux/Shell/aux_MyAuxDelegate.h"

#include <SDL.h>

#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Shell/aux_MessageBox.h"
#include "LibAux/Shell/aux_PickedPicture.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

MyAuxDelegate* s_pSharedDelegate = nullptr;

// The image-picked callback's first argument.
const u64 PICTURE_PICKED = 0;
const u64 PICK_CANCELLED = 1;

void TellImagePicked(u64 result, const Utils::DataBlob* png)
{
    Utils::CFuncPtrWrapper* const callback = GetImagePickedCallback();
    if (!callback)
        return;
    // The callback may empty the slot while it runs.
    callback->AddRef();
    const Utils::RefPtr<Utils::CFuncPtrWrapper> hold(callback);
    callback->Invoke(result, u64(reinterpret_cast<uintptr_t>(png)), 0);
}

} // namespace

const Utils::Rect<float> MyAuxDelegate::POPOVER_ANCHOR(0.0f, 0.0f, 100.0f, 100.0f);

MyAuxDelegate::~MyAuxDelegate()
{
    Utils::SafeRelease(m_pPopoverPicker);
}

MyAuxDelegate* MyAuxDelegate::sharedInstance()
{
    if (!s_pSharedDelegate)
        s_pSharedDelegate = new MyAuxDelegate();
    return s_pSharedDelegate;
}

void MyAuxDelegate::destroyInstance()
{
    delete s_pSharedDelegate;
    s_pSharedDelegate = nullptr;
}

void MyAuxDelegate::OnAlertButtonClicked(AlertView* alert, u32 button)
{
    const i32 tag = alert->GetTag();
    if (tag == MessageBox::ALERT_TAG) {
        MessageBox::getInstance()->OnButtonClicked(alert, button == 0 ? 0 : 1);
        return;
    }
    const bool bAccepted = (tag == TAG_OPTIONAL_UPDATE && button == 1) || (tag == TAG_FORCED_UPDATE && button == 0);
    if (!bAccepted)
        return;
    if (!m_pUpdateSource)
        return;
    // The server's address: only http and https ones open.
    Utils::OpenURL(m_pUpdateSource->GetUpdateAddress());
}

void MyAuxDelegate::OnProductPageFinished(StoreProductPage* page)
{
    // Our dismissal completes at once, so the release follows it directly.
    page->Dismiss(true);
    page->Release();
}

void MyAuxDelegate::OnImagePicked(ImagePicker* picker, const PickedMedia& media)
{
    if (media.mediaType == ImagePicker::MEDIA_TYPE_IMAGE && media.image) {
        // The screen's long side in pixels bounds the picture.
        const Utils::SystemInfo& device = DeviceInfo();
        const float limit = float(device.GetScreenLongSide()) * device.GetScreenScale();
        Utils::DataBlob* png = EncodePickedPicture(*media.image, limit);
        if (png)
            TellImagePicked(PICTURE_PICKED, png);
        Utils::SafeRelease(png);
    }
    FinishPicker(picker);
}

void MyAuxDelegate::OnImagePickerCancelled(ImagePicker* picker)
{
    TellImagePicked(PICK_CANCELLED, nullptr);
    FinishPicker(picker);
}

void MyAuxDelegate::popIPadImagePicker(ImagePicker* picker)
{
    if (!picker || picker == m_pPopoverPicker)
        return;
    picker->AddRef();
    Utils::SafeRelease(m_pPopoverPicker);
    m_pPopoverPicker = picker;
}

void MyAuxDelegate::FinishPicker(ImagePicker* picker)
{
    if (picker == m_pPopoverPicker)
        Utils::SafeRelease(m_pPopoverPicker);
    else
        picker->Dismiss(true);
}

void MyAuxDelegate::exitApplication()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) != 1)
        Utils::LogError("exitApplication: the quit request cannot be posted (%s).", SDL_GetError());
}

} // namespace Aux
