#include "LibAux/Ads/aux_AdBanner_Tapjoy.h"

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_AdKit.h"
#include "LibAux/Ads/aux_OfferWallService.h"
#include "LibAux/Ads/aux_TapjoyDelegate.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

const char* const AdBanner_Tapjoy::NAME = "tapjoy";
const char* const AdBanner_Tapjoy::SDK_KEY = "TapjoySdkKey";
const char* const AdBanner_Tapjoy::OFFERS_WALL = "OffersWall";
const char* const AdBanner_Tapjoy::DIRECT_VIDEO = "DirectVideo";
const char* const AdBanner_Tapjoy::VIDEO_PLACEMENT = "video_unit";
const char* const AdBanner_Tapjoy::OFFERWALL_PLACEMENT = "offerwall_unit";

AdBanner_Tapjoy* AdBanner_Tapjoy::getInstance()
{
    static AdBanner_Tapjoy s_Tapjoy;
    return &s_Tapjoy;
}

AdBanner_Tapjoy::AdBanner_Tapjoy() : AdBanner(Utils::String(NAME)) {}

AdBanner_Tapjoy::~AdBanner_Tapjoy()
{
    if (TapjoyDelegate::hasInstance() && TapjoyDelegate::sharedInstance()->GetAdapter() == this)
        TapjoyDelegate::sharedInstance()->SetAdapter(nullptr);
}

bool AdBanner_Tapjoy::Init()
{
    const Utils::String& key = InfoDictionary::getInstance()->GetAppInfoString(SDK_KEY);
    if (DeviceInfo().GetSystemVersionValue() < MIN_SYSTEM_VERSION || key.empty())
        return false;
    OfferWallService* const service = OfferWallService::getInstance();
    TapjoyDelegate* const delegate = TapjoyDelegate::sharedInstance();
    delegate->SetAdapter(this);
    service->Subscribe(delegate, OfferWallObserver::CONNECT_SUCCEEDED | OfferWallObserver::CONNECT_FAILED);
    service->Connect(key, false);
    service->Subscribe(delegate, OfferWallObserver::BALANCE | OfferWallObserver::BALANCE_FAILED |
                                     OfferWallObserver::SPEND | OfferWallObserver::SPEND_FAILED |
                                     OfferWallObserver::AWARD | OfferWallObserver::AWARD_FAILED |
                                     OfferWallObserver::EARNED);
    service->SetVideoDelegate(delegate);
    m_bReady = true;
    Utils::Log("Tapjoy: init width sdkKey[%s].", MaskKey(key).c_str());
    return true;
}

void AdBanner_Tapjoy::Load()
{
    // No banner here: the turn passes on as after a failure.
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    ++loader->m_nRotationCounter;
    loader->RotateBanner();
}

i32 AdBanner_Tapjoy::Query(const Utils::String& what)
{
    if (!m_bReady)
        return 0;
    return what == OFFERS_WALL || what == DIRECT_VIDEO ? 1 : 0;
}

void AdBanner_Tapjoy::Command(const Utils::String& what)
{
    if (Query(what) == 0)
        return;
    m_Feature = what;
    OfferWallService* const service = OfferWallService::getInstance();
    TapjoyDelegate* const delegate = TapjoyDelegate::sharedInstance();
    if (what == OFFERS_WALL)
        service->RequestPlacement(OFFERWALL_PLACEMENT, delegate, Core::__PTR_GLOBAL->pRootViewController);
    else
        service->RequestPlacement(VIDEO_PLACEMENT, delegate, nullptr);
}

void AdBanner_Tapjoy::SetLastBalance(i32 balance)
{
    m_nLastBalance = balance;
    m_bBalanceKnown = true;
}

void AdBanner_Tapjoy::OnVideoBalance(const Utils::ParamMap& response, const Utils::String* error)
{
    i32 amount = 0;
    const Utils::ParamMap::const_iterator found = response.find("amount");
    const bool bReadable = found != response.end() && Utils::StringUtil::ToInt32(found->second, amount, 10);
    if (error || !bReadable) {
        if (!error)
            Utils::LogError("Tapjoy: the balance answer holds no readable amount; no reward.");
        Utils::ParamMap result;
        result["Feature"] = m_Feature;
        result["Result"] = "0";
        Post(result);
        return;
    }
    if (!AdBannerLoader::getInstance()->m_pDelegate)
        return; // the balance stays, so the next video reports the sum
    // Until some balance is known the whole balance would look earned.
    const i64 earned = m_bBalanceKnown ? i64(amount) - i64(m_nLastBalance) : 0;
    Utils::ParamMap result;
    result["Feature"] = m_Feature;
    result["Result"] = "1";
    result["Method"] = "Earned";
    result["Points"] = Utils::String::Format("%lld", static_cast<long long>(earned));
    Post(result);
    SetLastBalance(amount);
}

void AdBanner_Tapjoy::PostNoContent(const Utils::String& placement)
{
    Utils::ParamMap result;
    if (placement == VIDEO_PLACEMENT) {
        result["Feature"] = DIRECT_VIDEO;
        result["Result"] = "0";
        result["Error"] = "No Ad";
    } else if (placement == OFFERWALL_PLACEMENT) {
        result["Feature"] = OFFERS_WALL;
        result["Result"] = "0";
    } else {
        return;
    }
    Post(result);
}

void AdBanner_Tapjoy::Post(const Utils::ParamMap& result)
{
    if (AdKit::Delegate* const delegate = AdBannerLoader::getInstance()->m_pDelegate)
        delegate->OnAdResult(Utils::String(NAME), result);
}

} // namespace Aux
