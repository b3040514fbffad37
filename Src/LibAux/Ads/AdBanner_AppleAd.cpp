#include "LibAux/Ads/aux_AdBanner_AppleAd.h"

#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_BannerView.h"
#include "LibAux/Ads/aux_iAdDelegate.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

const char* const AdBanner_AppleAd::NAME = "iad";

AdBanner_AppleAd* AdBanner_AppleAd::getInstance()
{
    static AdBanner_AppleAd s_AppleAd;
    return &s_AppleAd;
}

AdBanner_AppleAd::AdBanner_AppleAd() : AdBanner(Utils::String(NAME)) {}

AdBanner_AppleAd::~AdBanner_AppleAd()
{
    if (m_pView)
        m_pView->SetDelegate(nullptr);
    Utils::SafeRelease(m_pView);
}

bool AdBanner_AppleAd::Init()
{
    return true;
}

void AdBanner_AppleAd::Load()
{
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    if (!loader->passScopeTest(m_Name)) {
        loader->RotateBanner();
        return;
    }
    Utils::Log("AdBannerLoader_iAD::load");
    if (m_pView)
        Destroy();

    m_pView = BannerView::Create(m_Name, Math::Vector2(), true);
    m_pView->SetRequiredContentSizes(BannerView::CONTENT_PORTRAIT | BannerView::CONTENT_LANDSCAPE);
    m_pView->SetContentSize(IsLandscape(StatusBarOrientation()) ? BannerView::CONTENT_LANDSCAPE
                                                                : BannerView::CONTENT_PORTRAIT);
    m_pView->SetDelegate(iAdDelegate::sharedInstance());
    // The view asks for its ads itself from here on.
    m_pView->AddToRootView();
    m_pView->SetHidden(true);
}

void AdBanner_AppleAd::Destroy()
{
    if (m_pView) {
        m_pView->SetDelegate(nullptr);
        m_pView->RemoveFromSuperview();
        Utils::SafeRelease(m_pView);
        m_bLoaded = false;
    }
    iAdDelegate::destroyInstance();
}

void AdBanner_AppleAd::SetVisible(bool bShow)
{
    if (m_bLoaded && m_pView)
        m_pView->SetHidden(!bShow);
}

Math::Vector2 AdBanner_AppleAd::GetSize()
{
    const float scale = ScreenScale();
    Rd::RenderContext* const context = DefaultRenderContext();
    const float width = context ? float(context->GetSurfaceSize().width) : 0.0f;
    float height = PORTRAIT_HEIGHT;
    if (DeviceInfo().GetInterfaceIdiom() != Utils::SystemInfo::IDIOM_PHONE)
        height = PAD_HEIGHT;
    else if (IsLandscape(StatusBarOrientation()))
        height = LANDSCAPE_HEIGHT;
    return Math::Vector2(width * scale, height * scale);
}

void AdBanner_AppleAd::Layout(const Math::Vector2&, const Math::Vector2&, const Math::Vector2& centre, float fRotation)
{
    // The frame is the framework's own.
    if (!m_pView)
        return;
    m_pView->SetRotation(fRotation);
    m_pView->SetCenter(centre);
}

} // namespace Aux
