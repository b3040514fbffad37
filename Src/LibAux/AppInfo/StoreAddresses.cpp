#include "LibAux/AppInfo/aux_StoreAddresses.h"

#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

const char* const APP_ID = "APP_ID";

Utils::String ReplaceAll(Utils::String text, const Utils::String& what, const Utils::String& with)
{
    for (size_t at = text.find(what); at != Utils::String::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

const char* const STORE_HOST = "itunes.apple.com";
const char* const STORE_REVIEW_HOST = "itunes.apple.com";

bool IsStoreIdentifier(const Utils::String& id)
{
    return !id.empty() && id.find_first_not_of("0123456789") == Utils::String::npos;
}

Utils::String StoreProductAddress(const Utils::String& id)
{
    // The identifier comes from the server and lands in the path.
    if (!IsStoreIdentifier(id)) {
        Utils::Log("AppInfo: [%s] is no store identifier; no store page is opened.", id.c_str());
        return Utils::String();
    }
    return Utils::String::Format("https://%s/us/app/id%s?mt=8", STORE_HOST, id.c_str());
}

Utils::String StoreReviewAddress(float systemVersion, const Utils::String& appId)
{
    Utils::String address;
    if (systemVersion < 7.0f)
        address = Utils::String::Format("https://%s/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                                        "?type=Purple+Software&id=APP_ID",
                                        STORE_REVIEW_HOST);
    else if (systemVersion < 8.0f)
        address = Utils::String::Format("https://%s/app/idAPP_ID", STORE_HOST);
    else
        address = Utils::String::Format("https://%s/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                                        "?id=APP_ID&onlyLatestVersion=true&pageNumber=0&sortOrdering=1"
                                        "&type=Purple+Software",
                                        STORE_HOST);
    return ReplaceAll(address, APP_ID, appId);
}

} // namespace Aux
