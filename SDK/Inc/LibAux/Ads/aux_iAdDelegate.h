#pragma once
// The delegate of the system banner network's views: an ad that arrived is
// marked, placed and resets the failure count; a failure is counted and the
// rotation moves on. Created on the first load, destroyed with the view.
#include "LibAux/Ads/aux_BannerView.h"

namespace Aux {

class iAdDelegate : public BannerViewDelegate
{
public:
    static iAdDelegate* sharedInstance();
    static void destroyInstance();
    static bool hasInstance();

    void OnAdReceived(BannerView* view) override;
    void OnAdFailed(BannerView* view, const Utils::String& error) override;
    // The user may always open the ad.
    bool ActionShouldBegin(BannerView* view, bool bWillLeaveApplication);
    void ActionDidFinish(BannerView* view);
    // Orientation 1 to 4 answers whether its name is listed under
    // "UISupportedInterfaceOrientations"; other values answer false.
    bool ShouldAutorotateToInterfaceOrientation(u32 orientation) const;
};

} // namespace Aux
