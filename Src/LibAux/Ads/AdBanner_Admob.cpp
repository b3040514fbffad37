#include "LibAux/Ads/aux_AdBanner_Admob.h"

#include "Engine/Runtime/core_Global.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_AdmobDelegate.h"
#include "LibAux/Ads/aux_BannerView.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

const char* const AdBanner_Admob::NAME = "admob";
const char* const AdBanner_Admob::UNIT_ID = "AdmobUnitID";

AdBanner_Admob* AdBanner_Admob::getInstance()
{
    static AdBanner_Admob s_Admob;
    return &s_Admob;
}

AdBanner_Admob::AdBanner_Admob() : AdBanner(Utils::String(NAME)) {}

AdBanner_Admob::~AdBanner_Admob()
{
    if (m_pView)
        m_pView->SetDelegate(nullptr);
    Utils::SafeRelease(m_pView);
}

bool AdBanner_Admob::Init()
{
    const Utils::String& unitId = InfoDictionary::getInstance()->GetAppInfoString(UNIT_ID);
    if (unitId.empty())
        return false;
    m_UnitId = unitId;
    Utils::Log("AdMob: Init with UnitID [%s]", m_UnitId.c_str());
    return true;
}

void AdBanner_Admob::Load()
{
    AdBannerLoader* const loader = AdBannerLoader::getInstance();
    if (!loader->passScopeTest(m_Name)) {
        loader->RotateBanner();
        return;
    }
    SetSize(WIDTH, HEIGHT);
    // The rotation destroys the view before it loads again; a load without
    // that (a second active list) must not leave the old view behind.
    if (m_pView)
        Destroy();

    m_pView = BannerView::Create(m_Name, Math::Vector2(WIDTH, HEIGHT), false);
    m_pView->SetPresenter(Core::__PTR_GLOBAL->pRootViewController);
    m_pView->AddToRootView();
    m_pView->SetHidden(true);
    m_pView->SetAdUnitId(m_UnitId);
    m_pView->SetDelegate(AdmobDelegate::sharedInstance());

    BannerAdRequest request;
    const Utils::String& keywords = loader->Settings().GetString("AdBannerKeywords");
    if (!keywords.empty()) {
        Utils::StringUtil::Split(keywords, ",", request.keywords);
        request.hasKeywords = !request.keywords.empty();
    }
    m_pView->LoadRequest(request);
}

void AdBanner_Admob::Destroy()
{
    if (m_pView) {
        m_pView->SetDelegate(nullptr);
        m_pView->RemoveFromSuperview();
        Utils::SafeRelease(m_pView);
        m_bLoaded = false;
    }
    AdmobDelegate::destroyInstance();
}

void AdBanner_Admob::SetVisible(bool bShow)
{
    if (m_bLoaded && m_pView)
        m_pView->SetHidden(!bShow);
}

void AdBanner_Admob::Layout(const Math::Vector2& origin, const Math::Vector2& size, const Math::Vector2& centre,
                            float fRotation)
{
    if (!m_pView)
        return;
    m_pView->SetRotation(fRotation);
    m_pView->SetCenter(centre);
    m_pView->SetFrame(origin, size);
}

} // namespace Aux
