// The reply's general sections: the update notice and its labels, the store
// address, the review switch, analytics, push, more games and the new-app page.
#include "AppInfoSections.h"

#include "Tier0/Platform/util_SystemInfo.h"

namespace Aux {
namespace AppInfoSections {

void ReadUiLabel(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    for (Utils::XmlNode version = section.GetFirstChild(); !version.IsEmpty(); version.Next()) {
        if (version.GetName() != "version")
            continue;
        for (Utils::XmlNode label = version.GetFirstChild(); !label.IsEmpty(); label.Next()) {
            const Utils::String name = label.GetName();
            if (name == "cancel")
                OfferLanguageGroup(settings, "UpdatorBtnCancel", label, device);
            else if (name == "okay")
                OfferLanguageGroup(settings, "UpdatorBtnOkay", label, device);
        }
    }
}

void ReadAppUrl(const Utils::XmlNode& section, const AppInfoDevice&, AppInfoSettings& settings)
{
    const Utils::String url = TextOf(section);
    if (!url.empty())
        Offer(settings, "AppURL", url);
}

void ReadVersion(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    Offer(settings, "UpdatorVersion", section.GetAttribute("current", ""));
    Offer(settings, "UpdatorState", section.GetAttribute("ready", ""));
    Offer(settings, "UpdatorForced", section.GetAttribute("force", ""));
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const Utils::String name = child.GetName();
        if (name == "title")
            OfferLanguageGroup(settings, "UpdatorTitle", child, device);
        else if (name == "desc")
            OfferLanguageGroup(settings, "UpdatorDesc", child, device);
    }
}

void ReadFeature(const Utils::XmlNode& section, const AppInfoDevice&, AppInfoSettings& settings)
{
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        if (child.GetName() != "postreview")
            continue;
        Offer(settings, "PostReview", TextOf(child, "0"));
        Offer(settings, "ReviewURL", child.GetAttribute("url", ""));
    }
}

void ReadFlurry(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    // Only the low-resolution tablet reads "ipad"; the high-resolution one reads "iphone".
    const char* const word = device.deviceType == Utils::SystemInfo::DEVICE_IPAD ? "ipad" : "iphone";
    Utils::String id;
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        if (child.GetName() == word)
            id = TextOf(child); // the last one decides
    }
    if (!id.empty())
        Offer(settings, "FlurryID", id);
}

void ReadPns(const Utils::XmlNode& section, const AppInfoDevice&, AppInfoSettings& settings)
{
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        if (child.GetName() == "ios")
            Offer(settings, "PnsEnabled", child.GetAttribute("enabled", "0"));
    }
}

void ReadMoreGame(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    Offer(settings, "MoreGameType", section.GetAttribute("type", "-1"));
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        if (child.GetName() == "url")
            OfferLanguageGroup(settings, "MoreGameURL", child, device);
    }
}

void ReadNewApp(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings)
{
    Offer(settings, "NewAppEnabled", section.GetAttribute("enabled", "0"));
    Offer(settings, "NewAppRatio", section.GetAttribute("ratio", "100"));
    const char* const word = device.phoneIdiom ? "iphone" : "ipad";
    for (Utils::XmlNode child = section.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        if (child.GetName() != word)
            continue;
        // "x,y"; a number the attribute does not give is 0.
        int position[2] = {0, 0};
        child.GetAttributeInt2("button", position);
        Offer(settings, "NewAppBtnPosX", Utils::String::Format("%d", position[0]));
        Offer(settings, "NewAppBtnPosY", Utils::String::Format("%d", position[1]));
        OfferLanguageGroup(settings, "NewAppURL", child, device);
    }
}

} // namespace AppInfoSections
} // namespace Aux
