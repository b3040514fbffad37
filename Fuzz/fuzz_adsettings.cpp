// LINK: LibAux
// The banner settings of an application-information answer, from arbitrary
// bytes: the active networks, the switch, the placement, the three scope
// settings and the keywords steer the banner rotation over the real "admob",
// "iad" and "tapjoy" adapters and the scripted networks. The rotation must end
// on its own: after a bounded number of network answers nothing may still
// wait to be answered.
//
// The first byte is the script: bits 0-1 the "admob" outcome and bits 2-3 the
// "iad" one (0 the request waits, 1 an ad arrives, 2 and 3 it fails), bit 4
// the game wants the banner shown, bit 5 the offer-wall placements answer with
// content. The rest is split at '\n' into the settings values below, in order;
// lines past them are sent as commands and queries to "tapjoy".
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "LibAux/Ads/aux_AdBanner_Admob.h"
#include "LibAux/Ads/aux_AdBanner_AppleAd.h"
#include "LibAux/Ads/aux_AdBanner_Tapjoy.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_AdKit.h"
#include "LibAux/Ads/aux_AdmobDelegate.h"
#include "LibAux/Ads/aux_BannerNetworks.h"
#include "LibAux/Ads/aux_OfferWallService.h"
#include "LibAux/Ads/aux_TapjoyDelegate.h"
#include "LibAux/Ads/aux_iAdDelegate.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace {

const char* const SETTING_KEYS[] = {"AdBannerAreaInfo", "AdBannerEnabled", "AdBannerPlacementType", "AdMobHitScope",
                                    "AppleAdHitScope",  "AdCccHitScope",   "AdBannerKeywords"};
const size_t SETTING_COUNT = sizeof(SETTING_KEYS) / sizeof(SETTING_KEYS[0]);
// Each failure is counted and the rotation stops after sixteen in a row; an ad
// that arrives asks for nothing more. Far more rounds than that means it runs on.
const int MAX_ANSWER_ROUNDS = 64;
const size_t MAX_COMMANDS = 16;

// The game's side: results are taken and dropped.
class SilentGame : public Aux::AdKit::Delegate
{
public:
    void OnAdResult(const Utils::String&, const Utils::ParamMap&) override {}
};

Aux::BannerNetworks::Outcome OutcomeOf(unsigned bits)
{
    switch (bits & 3) {
    case 0: return Aux::BannerNetworks::OUTCOME_WAIT;
    case 1: return Aux::BannerNetworks::OUTCOME_FILL;
    default: return Aux::BannerNetworks::OUTCOME_FAIL;
    }
}

void Prepare()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    setenv(Utils::InternetUtil::REACHABLE_OVERRIDE, "1", 1);
    Utils::SystemInfo::getInstance()->SetSystemVersion("8.0");
    Aux::InfoDictionary::getInstance()->SetAppInfo(
        Utils::ParamMap{{"AdmobUnitID", "unit-fuzz"}, {"TapjoySdkKey", "key-fuzz-0000"}});
}

// Everything one run left behind goes, so runs do not depend on each other.
void Reset()
{
    Aux::AdBannerLoader* const loader = Aux::AdBannerLoader::getInstance();
    loader->DestroyAll();
    loader->SetVisible(false);
    loader->m_nRotationCounter = 0;
    loader->SetAppInfo(nullptr);
    loader->m_pDelegate = nullptr;
    Aux::BannerNetworks::getInstance()->Reset();
    Aux::TapjoyDelegate::destroyInstance();
    Aux::OfferWallService::getInstance()->Reset();
    Aux::AdmobDelegate::destroyInstance();
    Aux::iAdDelegate::destroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    Prepare();
    const u8 script = data[0];
    std::vector<Utils::String> lines;
    Utils::StringUtil::Split(Utils::String(reinterpret_cast<const char*>(data + 1), size - 1), "\n", lines);

    Aux::AppInfoReply reply;
    for (size_t i = 0; i < SETTING_COUNT && i < lines.size(); ++i)
        reply.settings[SETTING_KEYS[i]] = lines[i];
    Aux::AppInfo settings;
    settings.MergeReply(reply);

    Aux::AdBannerLoader* const loader = Aux::AdBannerLoader::getInstance();
    loader->SetAppInfo(&settings);
    SilentGame game;
    loader->m_pDelegate = &game;
    Aux::BannerNetworks* const networks = Aux::BannerNetworks::getInstance();
    networks->SetOutcome("admob", OutcomeOf(script));
    networks->SetOutcome("iad", OutcomeOf(script >> 2));
    const Aux::OfferWallService::PlacementOutcome placements =
        (script & 32) ? Aux::OfferWallService::PLACEMENT_CONTENT : Aux::OfferWallService::PLACEMENT_NO_CONTENT;
    Aux::OfferWallService* const offers = Aux::OfferWallService::getInstance();
    offers->SetPlacementOutcome("video_unit", placements);
    offers->SetPlacementOutcome("offerwall_unit", placements);

    loader->SetVisible((script & 16) != 0);
    loader->Register(Aux::AdBanner_AppleAd::getInstance());
    loader->Register(Aux::AdBanner_Admob::getInstance());
    loader->Register(Aux::AdBanner_Tapjoy::getInstance());
    loader->BuildActiveList();
    loader->RotateBanner();

    int rounds = 0;
    while (networks->AnswerWaiting() > 0) {
        if (++rounds > MAX_ANSWER_ROUNDS) {
            fprintf(stderr, "the banner rotation did not end after %d rounds of answers\n", MAX_ANSWER_ROUNDS);
            abort();
        }
    }

    for (size_t i = SETTING_COUNT; i < lines.size() && i < SETTING_COUNT + MAX_COMMANDS; ++i) {
        if (loader->Query("tapjoy", lines[i]) != 0)
            loader->SendCommand("tapjoy", lines[i]);
        offers->AnswerWaiting();
        offers->CompleteVideo();
        offers->AnswerWaiting();
    }
    loader->SetVisible(true);

    Reset();
    return 0;
}
