// The loader's lists, the rotation, the scope test, commands and queries.
// Placing the banner and moving marked controls: AdBannerLayout.cpp.
#include "LibAux/Ads/aux_AdBannerLoader.h"

#include <algorithm>

#include "LibAux/Ads/aux_AdBanner.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The scope setting of a network; empty for networks that have none.
const char* ScopeKey(const Utils::String& network)
{
    if (network == "iad")
        return "AppleAdHitScope";
    if (network == "admob")
        return "AdMobHitScope";
    if (network == "test")
        return "AdCccHitScope";
    return "";
}

} // namespace

const char* const AdBannerLoader::DEFAULT_AREAS = "iad,admob,immbo,ader,tapjoy,adwo";

AdBannerLoader* AdBannerLoader::getInstance()
{
    static AdBannerLoader s_Loader;
    return &s_Loader;
}

AdBannerLoader::AdBannerLoader()
{
    AppInfo::SetBanners(this);
}

AdBannerLoader::~AdBannerLoader()
{
    if (AppInfo::GetBanners() == this)
        AppInfo::SetBanners(nullptr);
}

const AppInfo& AdBannerLoader::Settings() const
{
    return m_pAppInfo ? *m_pAppInfo : *AppInfo::getInstance();
}

void AdBannerLoader::Register(AdBanner* banner)
{
    if (!banner || !banner->Init())
        return;
    if (std::find(m_RegisteredBanners.begin(), m_RegisteredBanners.end(), banner) == m_RegisteredBanners.end())
        m_RegisteredBanners.push_back(banner);
}

AdBanner* AdBannerLoader::FindRegistered(const Utils::String& name) const
{
    for (AdBanner* const banner : m_RegisteredBanners)
        if (banner->GetName() == name)
            return banner;
    return nullptr;
}

AdBanner* AdBannerLoader::GetCurrent() const
{
    if (m_nCurrentIndex < 0 || size_t(m_nCurrentIndex) >= m_ActiveBanners.size())
        return nullptr;
    return m_ActiveBanners[size_t(m_nCurrentIndex)];
}

void AdBannerLoader::BuildActiveList()
{
    Utils::String areas = Settings().GetString("AdBannerAreaInfo");
    if (areas.empty()) {
        areas = DEFAULT_AREAS;
        Utils::Log("Ad area forced default");
    }
    std::vector<Utils::String> names;
    Utils::StringUtil::Split(areas, ",", names);
    for (const Utils::String& name : names) {
        if (AdBanner* const banner = FindRegistered(name)) {
            m_ActiveBanners.push_back(banner);
            Utils::Log("Ad banner [%s] added", name.c_str());
        }
    }
    m_nCurrentIndex = -1;
}

bool AdBannerLoader::CanRotate() const
{
    return Settings().GetInt("AdBannerEnabled", 0) == 1 && Utils::InternetUtil::networkReachable() &&
           !m_ActiveBanners.empty() && m_nRotationCounter < MAX_FAILED_LOADS;
}

void AdBannerLoader::RotateBanner()
{
    // An adapter that refuses its turn, or fails at once, asks for the next
    // banner from inside its Load: the loop below takes that request instead
    // of a call nested one level deeper per network.
    if (m_bRotating) {
        m_bRotateAgain = true;
        return;
    }
    m_bRotating = true;
    // Turns passed on without a counted failure (scope refusals) in a row;
    // one pass over the list, or networks that all refuse would turn forever.
    size_t nPassedOn = 0;
    do {
        m_bRotateAgain = false;
        if (!CanRotate())
            break;
        if (nPassedOn >= m_ActiveBanners.size()) {
            Utils::Log("AdBannerLoader::RotateBanner stops: every active network passed its turn on.");
            break;
        }
        const i32 nFailedBefore = m_nRotationCounter;
        LoadNext();
        nPassedOn = m_nRotationCounter > nFailedBefore ? 0 : nPassedOn + 1;
    } while (m_bRotateAgain);
    m_bRotating = false;
}

void AdBannerLoader::LoadNext()
{
    if (AdBanner* const current = GetCurrent())
        current->Destroy();
    const size_t next = size_t(m_nCurrentIndex + 1);
    m_nCurrentIndex = next >= m_ActiveBanners.size() ? 0 : i32(next);
    m_ActiveBanners[size_t(m_nCurrentIndex)]->Load();
}

void AdBannerLoader::DestroyAll()
{
    for (AdBanner* const banner : m_ActiveBanners)
        banner->Destroy();
    m_ActiveBanners.clear();
    m_RegisteredBanners.clear();
    m_nCurrentIndex = -1;
}

void AdBannerLoader::SetVisible(bool bShow)
{
    AdBanner* const current = GetCurrent();
    if (current && current->IsLoaded()) {
        current->SetVisible(bShow);
        if (bShow)
            ApplyInfluence();
    }
    m_bShown = bShow;
}

bool AdBannerLoader::IsShown() const
{
    return GetCurrent() && m_bShown;
}

i32 AdBannerLoader::SendCommand(const Utils::String& network, const Utils::String& command)
{
    for (AdBanner* const banner : m_ActiveBanners) {
        if (banner->GetName() == network) {
            banner->Command(command);
            return 0;
        }
    }
    return RESULT_NO_BANNER;
}

i32 AdBannerLoader::Query(const Utils::String& network, const Utils::String& question)
{
    for (AdBanner* const banner : m_ActiveBanners)
        if (banner->GetName() == network)
            return banner->Query(question);
    return 0;
}

bool AdBannerLoader::passScopeTest(const Utils::String& network)
{
    if (m_ActiveBanners.size() == 1)
        return true;
    const Utils::String& scope = Settings().GetString(Utils::String(ScopeKey(network)));
    if (scope.empty())
        return true;
    std::vector<Utils::String> fields;
    Utils::StringUtil::Split(scope, ",", fields);
    i32 flag = 0, low = 0, high = 0;
    if (fields.size() != 3 || !Utils::StringUtil::ToInt32(fields[0], flag, 10) ||
        !Utils::StringUtil::ToInt32(fields[1], low, 10) || !Utils::StringUtil::ToInt32(fields[2], high, 10)) {
        Utils::Log("AdBannerLoader::passScopeTest failed, [%s]", scope.c_str());
        return false;
    }
    if (flag == 0)
        return true;
    const i32 draw = Utils::Random::RangeInt(0, 100);
    Utils::Log("AdBannerLoader::passScopeTest [%d] in [%d,%d,%d]", draw, flag, low, high);
    return low <= draw && draw <= high;
}

bool AdBannerLoader::isNowTesting() const
{
    return Settings().GetInt("AdBannerIsNowTesting", 0) == 1;
}

void AdBannerLoader::MarkCurrentLoaded()
{
    if (AdBanner* const current = GetCurrent())
        current->SetLoaded(true);
}

} // namespace Aux
