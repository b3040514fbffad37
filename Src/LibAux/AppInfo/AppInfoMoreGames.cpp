// The more-games button and the review request, driven by the answer's
// settings: pages open in the system's browser, in the in-application browser
// or as the store's product page.
#include "LibAux/AppInfo/aux_AppInfo.h"

#include "LibAux/AppInfo/aux_StoreAddresses.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "LibAux/Shell/aux_PageHost.h"
#include "LibAux/Shell/aux_StoreProductPage.h"
#include "LibAux/Shell/aux_WebBrowserHelper.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

enum MoreGamesKind : i32 {
    MORE_GAMES_SYSTEM_BROWSER = 0,
    MORE_GAMES_IN_APP_BROWSER = 1,
    MORE_GAMES_STORE_PAGE = 2,
};

// Systems from this version show the store's page inside the application.
const float STORE_PAGE_SYSTEM = 6.0f;

// The store page of the product, shown over the game once it has loaded; the
// application's delegate takes it down when the player is done. The page
// host answers the load (the desktop's with the product's web page).
void ShowStorePage(const Utils::String& itemId)
{
    StoreProductPage* const page = StoreProductPage::Create();
    page->SetDelegate(MyAuxDelegate::sharedInstance());
    // The page's own reference passes to the delegate once it is shown.
    page->LoadProduct(itemId, [page](bool bLoaded, const Utils::String& error) {
        ViewController* const root = bLoaded ? GetRootViewController() : nullptr;
        if (root && root->PresentModal(page, true))
            return;
        Utils::Log("AppInfo::ShowMoreGames: the store page [%s] is not shown (%s).", page->GetItemId().c_str(),
                   bLoaded ? "no root view controller is free" : error.c_str());
        page->Release();
    });
    GetPageHost()->OpenProduct(page, StoreProductAddress(itemId));
}

} // namespace

void AppInfo::ShowMoreGames()
{
    const i32 kind = GetInt("MoreGameType", -1);
    const Utils::String& target = GetString("MoreGameURL");
    if (target.empty())
        return;
    switch (kind) {
    case MORE_GAMES_STORE_PAGE:
        if (DeviceInfo().GetSystemVersionValue() < STORE_PAGE_SYSTEM) {
            const Utils::String address = StoreProductAddress(target);
            if (!address.empty())
                Utils::OpenURL(address);
        } else {
            ShowStorePage(target);
        }
        break;
    case MORE_GAMES_IN_APP_BROWSER:
        WebBrowserHelper::getInstance()->Open(target);
        break;
    case MORE_GAMES_SYSTEM_BROWSER:
        Utils::OpenURL(target);
        break;
    default:
        break;
    }
}

bool AppInfo::CanPostReview() const
{
    if (GetInt("PostReview", 0) != 1)
        return false;
    const Utils::ParamMap& appInfo = InfoDictionary::getInstance()->GetAppInfo();
    const Utils::ParamMap::const_iterator id = appInfo.find("AppleAppID");
    return id != appInfo.end() && !id->second.empty();
}

void AppInfo::PostReview() const
{
    if (!CanPostReview())
        return;
    const Utils::String& appId = InfoDictionary::getInstance()->GetAppInfoString("AppleAppID");
    Utils::OpenURL(StoreReviewAddress(DeviceInfo().GetSystemVersionValue(), appId));
}

} // namespace Aux
