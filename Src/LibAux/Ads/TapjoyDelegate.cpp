#include "LibAux/Ads/aux_TapjoyDelegate.h"

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Ads/aux_AdBanner_Tapjoy.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

TapjoyDelegate* s_pTapjoyDelegate = nullptr; // owned

const char* NoticeName(OfferWallObserver::Notification kind)
{
    switch (kind) {
    case OfferWallObserver::BALANCE_FAILED: return "balance";
    case OfferWallObserver::SPEND: case OfferWallObserver::SPEND_FAILED: return "spend";
    case OfferWallObserver::AWARD: case OfferWallObserver::AWARD_FAILED: return "award";
    case OfferWallObserver::EARNED: return "earned";
    default: return "currency";
    }
}

} // namespace

TapjoyDelegate* TapjoyDelegate::sharedInstance()
{
    if (!s_pTapjoyDelegate)
        s_pTapjoyDelegate = new TapjoyDelegate();
    return s_pTapjoyDelegate;
}

void TapjoyDelegate::destroyInstance()
{
    if (!s_pTapjoyDelegate)
        return;
    OfferWallService* const service = OfferWallService::getInstance();
    service->Unsubscribe(s_pTapjoyDelegate);
    service->ForgetPlacementDelegate(s_pTapjoyDelegate);
    service->SetVideoDelegate(nullptr);
    delete s_pTapjoyDelegate;
    s_pTapjoyDelegate = nullptr;
}

bool TapjoyDelegate::hasInstance()
{
    return s_pTapjoyDelegate != nullptr;
}

void TapjoyDelegate::OnConnectSucceeded()
{
    Utils::Log("Tapjoy connect Succeeded");
    // The answer comes back as the balance notice.
    OfferWallService::getInstance()->RequestBalance();
}

void TapjoyDelegate::OnConnectFailed()
{
    Utils::Log("Tapjoy connect Failed");
}

void TapjoyDelegate::OnBalance(i32 balance)
{
    if (m_pAdapter)
        m_pAdapter->SetLastBalance(balance);
    Utils::Log("Tapjoy balance [%d].", balance);
}

void TapjoyDelegate::OnCurrencyNotice(Notification kind, i32 amount)
{
    Utils::Log("Tapjoy %s [%d].", NoticeName(kind), amount);
}

void TapjoyDelegate::OnCurrencyFailure(Notification kind, const Utils::String& error)
{
    Utils::Log("Tapjoy %s request failed [%s].", NoticeName(kind), error.c_str());
}

void TapjoyDelegate::OnRequestSucceeded(const Utils::String& placement, bool bContentAvailable)
{
    Utils::Log("Tapjoy request for [%s] succeeded, content %s.", placement.c_str(),
               bContentAvailable ? "available" : "not available");
    if (!bContentAvailable) {
        if (m_pAdapter)
            m_pAdapter->PostNoContent(placement);
        return;
    }
    // The offer wall is presented from the controller its request named.
    if (placement == AdBanner_Tapjoy::VIDEO_PLACEMENT)
        OfferWallService::getInstance()->ShowPlacement(placement, Core::__PTR_GLOBAL->pRootViewController);
}

void TapjoyDelegate::OnRequestFailed(const Utils::String& placement, const Utils::String& error)
{
    Utils::Log("Tapjoy request failed with error: %s", error.c_str());
    if (m_pAdapter)
        m_pAdapter->PostNoContent(placement);
}

void TapjoyDelegate::OnContentReady(const Utils::String&)
{
    Utils::Log("Tapjoy placement content is ready to display");
}

void TapjoyDelegate::OnContentAppeared(const Utils::String& placement)
{
    Utils::Log("Content did appear for %s placement", placement.c_str());
}

void TapjoyDelegate::OnContentDisappeared(const Utils::String& placement)
{
    Utils::Log("Content did disappear for %s placement", placement.c_str());
}

void TapjoyDelegate::OnVideoCompleted()
{
    Utils::Log("Tapjoy video completed.");
    if (!m_pAdapter)
        return;
    // The adapter is looked up when the answer comes: it (or this object) may
    // have gone while the answer was on its way.
    OfferWallService::getInstance()->RequestBalance([](const Utils::ParamMap& response, const Utils::String* error) {
        if (s_pTapjoyDelegate && s_pTapjoyDelegate->m_pAdapter)
            s_pTapjoyDelegate->m_pAdapter->OnVideoBalance(response, error);
    });
}

} // namespace Aux
