#pragma once
// The game's ad delegate, which the start-up installs in the banner-ad
// loader: a rewarded video watched to the end becomes golds, credited by the
// main window of the town ("game") or of the stage select ("customs").
#include "LibAux/Ads/aux_AdKit.h"

class AdManager : public Aux::AdKit::Delegate
{
public:
    static AdManager* getInstance();

    // Acts only on {"Feature": "DirectVideo", "Result": non-zero, "Method":
    // "Earned"}; "Points" that do not parse credit 0. Dropped when no scene
    // with a main window is current, or its name is neither "game" nor "customs".
    void OnAdResult(const Utils::String& network, const Utils::ParamMap& params) override;
};
