// The reply's advertising and sharing sections.
#include "AppInfoSections.h"

#include "Tier0/Utils/util_Debug.h"

namespace Aux {
namespace AppInfoSections {

namespace {

// Two networks serve only systems from this version on.
const float AD_NETWORK_MIN_SYSTEM = 6.0f;

struct NetworkRow
{
    const char* element;
    const char* idKey;     // from "uid"
    const char* scopeKey;  // from "scope"
    bool needsMinSystem;
};

const NetworkRow NETWORKS[] = {
    {"admob", "AdMobUnitID", "AdMobHitScope", true},
    {"adwo", "AdWoPID", "AdWoHitScope", false},
    {"ader", "AderAppID", "AderHitScope", true},
    {"immob", "ImmobID", "ImmobHitScope", false},
    {"tapjoy", "TapjoyID", "TapjoyHitScope", false},
};

void ReadNetwork(const Utils::XmlNode& element, const NetworkRow& row, const AppInfoDevice& device,
                 AppInfoSettings& settings)
{
    if (!element.HasAttribute("uid"))
        return;
    if (row.needsMinSystem && device.systemVersion < AD_NETWORK_MIN_SYSTEM)
        return;
    const Utils::String id = element.GetAttribute("uid", "");
    if (id.empty())
        return;
    Offer(settings, row.idKey, id);
    // Also when the id was set by an earlier element.
    if (element.HasAttribute("scope"))
        Offer(settings, row.scopeKey, element.GetAttribute("scope", ""));
}

// The banner order of the device's language, else the "default" one.
void ReadAreas(const Utils::XmlNode& areas, const AppInfoDevice& device, AppInfoSettings& settings)
{
    Utils::String names;
    switch (SelectLanguage(areas, device.languageCode, "default", names)) {
    case LanguageMatch::SYSTEM:
        Offer(settings, "AdBannerAreaInfo", names);
        Utils::Log("Ad use area info [%s]", device.languageCode.c_str());
        break;
    case LanguageMatch::FALLBACK:
        Offer(settings, "AdBannerAreaInfo", names);
        Utils::Log("Ad area default founded");
        break;
    case LanguageMatch::NONE:
        break;
    }
}

// The account keys of one sharing service; a missing attribute sets nothing.
void ReadShareAccount(const Utils::XmlNode& element, const char* appKey, const char* secretKey,
                      AppInfoSettings& settings)
{
    if (element.HasAttribute("appkey"))
        Offer(settings, appKey, element.GetAttribute("appkey", ""));
    if (element.HasAttribute("secret"))
        Offer(settings, secretKey, element.GetAttribute("secret", ""));
}

} // namespace

void ReadAdvertisement(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    Offer(settings, "AdBannerEnabled", section.GetAttribute("enabled", "0"));
    Offer(settings, "AdBannerRequestInterval", section.GetAttribute("interval", ""));
    Offer(settings, "AdBannerPlacementType", section.GetAttribute("position", ""));
    Offer(settings, "AdBannerIsNowTesting", section.GetAttribute("testing", ""));
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const Utils::String name = child.GetName();
        if (name == "keywords") {
            const Utils::String keywords = TextOf(child);
            Offer(settings, "AdBannerKeywords", keywords);
            // A text longer than a log line is cut by the log; the setting keeps it whole.
            Utils::Log("AdKeywords [%s].", keywords.c_str());
        } else if (name == "iad") {
            if (child.HasAttribute("scope"))
                Offer(settings, "AppleAdHitScope", child.GetAttribute("scope", ""));
        } else if (name == "areas") {
            ReadAreas(child, device, settings);
        } else {
            for (const NetworkRow& row : NETWORKS) {
                if (name == row.element) {
                    ReadNetwork(child, row, device, settings);
                    break;
                }
            }
        }
    }
}

void ReadShare(const Utils::XmlNode& section, const AppInfoDevice&, AppInfoSettings& settings)
{
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const Utils::String name = child.GetName();
        if (name == "weibo")
            ReadShareAccount(child, "WeiBoAppKey", "WeiBoAppSecret", settings);
        else if (name == "facebook")
            ReadShareAccount(child, "FacebookAppKey", "FacebookAppSecret", settings);
    }
}

} // namespace AppInfoSections
} // namespace Aux
