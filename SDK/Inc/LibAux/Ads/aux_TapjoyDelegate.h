#pragma once
// The observer of the offer-wall service (Aux::OfferWallService): its
// connection, balance and currency notices, the delegate of every placement
// and of the rewarded video. It serves the adapter that subscribed it.
#include "LibAux/Ads/aux_OfferWallService.h"

namespace Aux {

class AdBanner_Tapjoy;

class TapjoyDelegate : public OfferWallObserver, public OfferWallPlacementDelegate, public OfferWallVideoDelegate
{
public:
    static TapjoyDelegate* sharedInstance();
    static void destroyInstance();
    static bool hasInstance();

    // The adapter results and balances go to (not owned).
    void SetAdapter(AdBanner_Tapjoy* adapter) { m_pAdapter = adapter; }
    AdBanner_Tapjoy* GetAdapter() const { return m_pAdapter; }

    void OnConnectSucceeded() override;
    void OnConnectFailed() override;
    void OnBalance(i32 balance) override;
    void OnCurrencyNotice(Notification kind, i32 amount) override;
    void OnCurrencyFailure(Notification kind, const Utils::String& error) override;

    void OnRequestSucceeded(const Utils::String& placement, bool bContentAvailable) override;
    void OnRequestFailed(const Utils::String& placement, const Utils::String& error) override;
    void OnContentReady(const Utils::String& placement) override;
    void OnContentAppeared(const Utils::String& placement) override;
    void OnContentDisappeared(const Utils::String& placement) override;

    void OnVideoCompleted() override;

private:
    AdBanner_Tapjoy* m_pAdapter = nullptr;
};

} // namespace Aux
