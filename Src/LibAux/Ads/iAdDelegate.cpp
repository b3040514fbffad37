#include "LibAux/Ads/aux_iAdDelegate.h"

#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

iAdDelegate* s_piAdDelegate = nullptr; // owned

} // namespace

iAdDelegate* iAdDelegate::sharedInstance()
{
    if (!s_piAdDelegate)
        s_piAdDelegate = new iAdDelegate();
    return s_piAdDelegate;
}

void iAdDelegate::destroyInstance()
{
    delete s_piAdDelegate;
    s_piAdDelegate = nullptr;
}

bool iAdDelegate::hasInstance()
{
    return s_piAdDelegate != nullptr;
}

void iAdDelegate::OnAdReceived(BannerView*)
{
    Utils::Log("iAd::bannerViewDidLoadAd.");
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    loader->MarkCurrentLoaded();
    loader->LayoutCurrent();
    loader->m_nRotationCounter = 0;
}

void iAdDelegate::OnAdFailed(BannerView*, const Utils::String& error)
{
    Utils::Log("iAD::didFailToReceiveAdWithError %s", error.c_str());
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    ++loader->m_nRotationCounter;
    // The rotation destroys the failed view and with it this object: nothing
    // of it is touched afterwards.
    loader->RotateBanner();
}

bool iAdDelegate::ActionShouldBegin(BannerView*, bool)
{
    return true;
}

void iAdDelegate::ActionDidFinish(BannerView*)
{
    Utils::Log("iAD::bannerViewActionDidFinish.");
}

bool iAdDelegate::ShouldAutorotateToInterfaceOrientation(u32 orientation) const
{
    const char* const name = InterfaceOrientationName(orientation);
    return name && InfoDictionary::getInstance()->SupportsOrientation(Utils::String(name));
}

} // namespace Aux
