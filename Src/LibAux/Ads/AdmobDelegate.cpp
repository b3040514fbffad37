#include "LibAux/Ads/aux_AdmobDelegate.h"

#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

AdmobDelegate* s_pAdmobDelegate = nullptr; // owned

} // namespace

AdmobDelegate* AdmobDelegate::sharedInstance()
{
    if (!s_pAdmobDelegate)
        s_pAdmobDelegate = new AdmobDelegate();
    return s_pAdmobDelegate;
}

void AdmobDelegate::destroyInstance()
{
    delete s_pAdmobDelegate;
    s_pAdmobDelegate = nullptr;
}

bool AdmobDelegate::hasInstance()
{
    return s_pAdmobDelegate != nullptr;
}

void AdmobDelegate::OnAdReceived(BannerView*)
{
    Utils::Log("AdMob: ad received.");
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    loader->MarkCurrentLoaded();
    loader->LayoutCurrent();
    loader->m_nRotationCounter = 0;
}

void AdmobDelegate::OnAdFailed(BannerView*, const Utils::String& error)
{
    Utils::Log("AdMob: ad failed [%s].", error.c_str());
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    ++loader->m_nRotationCounter;
    // The rotation destroys the failed view and with it this object: nothing
    // of it is touched afterwards.
    loader->RotateBanner();
}

} // namespace Aux
