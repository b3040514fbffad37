#pragma once
// The delegate of the banner-ad network's views: an ad that arrived is marked,
// placed and resets the failure count; a failure is counted and the rotation
// moves on. Created on the first load, destroyed with the adapter's view.
#include "LibAux/Ads/aux_BannerView.h"

namespace Aux {

class AdmobDelegate : public BannerViewDelegate
{
public:
    static AdmobDelegate* sharedInstance();
    static void destroyInstance();
    // True while the shared object exists.
    static bool hasInstance();

    void OnAdReceived(BannerView* view) override;
    void OnAdFailed(BannerView* view, const Utils::String& error) override;
};

} // namespace Aux
