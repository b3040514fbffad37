// The reply document: its check, its two levels of sections and the rules the
// section readers share.
#include "LibAux/AppInfo/aux_AppInfoReply.h"

#include <cstring>

#include "AppInfoSections.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

using namespace AppInfoSections;

namespace {

const char* const ROOT_NAME = "appinfo";

struct SectionRow
{
    const char* name;
    SectionReader read;
};

// The children of "app", by name; others are skipped.
const SectionRow APP_SECTIONS[] = {
    {"feature", ReadFeature},   {"url", ReadAppUrl},   {"version", ReadVersion},
    {"advertisement", ReadAdvertisement}, {"share", ReadShare}, {"flurry", ReadFlurry},
    {"pns", ReadPns},           {"moregame", ReadMoreGame}, {"newapp", ReadNewApp},
};

void ReadApp(const Utils::XmlNode& app, const AppInfoDevice& device, AppInfoSettings& settings)
{
    for (Utils::XmlNode section = app.GetFirstChild(); !section.IsEmpty(); section.Next()) {
        const Utils::String name = section.GetName();
        for (const SectionRow& row : APP_SECTIONS) {
            if (name == row.name) {
                row.read(section, device, settings);
                break;
            }
        }
    }
}

} // namespace

Utils::XmlParser* ParseAppInfoDocument(Utils::DataBlob* bytes)
{
    if (!bytes || bytes->GetSize() == 0)
        return nullptr;
    if (bytes->GetSize() > MAX_APPINFO_REPLY_BYTES) {
        Utils::LogError("AppInfo reply refused: [%u] bytes, more than [%u].", bytes->GetSize(),
                        MAX_APPINFO_REPLY_BYTES);
        return nullptr;
    }
    Utils::XmlParser* parser = Utils::XmlParser::Create(bytes, "appinfo.xml");
    if (parser && parser->GetRoot().GetName() == ROOT_NAME)
        return parser;
    Utils::XmlParser::Release(parser);
    return nullptr;
}

void ReadAppInfoReply(const Utils::XmlNode& root, const AppInfoDevice& device, AppInfoReply& reply)
{
    for (Utils::XmlNode child = root.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const Utils::String name = child.GetName();
        if (name == "totalapps") {
            // Every element replaces the count: the last one decides.
            reply.totalApps = child.GetTextInt(0);
            reply.hasTotalApps = true;
        } else if (name == "uilabel") {
            ReadUiLabel(child, device, reply.settings);
        } else if (name == "app") {
            ReadApp(child, device, reply.settings);
        }
    }
}

bool IsSecretAppInfoKey(const Utils::String& key)
{
    return key == "WeiBoAppSecret" || key == "FacebookAppSecret";
}

namespace AppInfoSections {

LanguageMatch SelectLanguage(const Utils::XmlNode& group, const Utils::String& code, const char* fallback,
                             Utils::String& text)
{
    Utils::XmlNode fallbackChild;
    for (Utils::XmlNode child = group.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const Utils::String name = child.GetName();
        if (name == code) {
            text = TextOf(child);
            return LanguageMatch::SYSTEM;
        }
        if (fallbackChild.IsEmpty() && name == fallback)
            fallbackChild = child;
    }
    if (fallbackChild.IsEmpty())
        return LanguageMatch::NONE;
    text = TextOf(fallbackChild);
    return LanguageMatch::FALLBACK;
}

void OfferLanguageGroup(AppInfoSettings& settings, const char* key, const Utils::XmlNode& group,
                        const AppInfoDevice& device)
{
    Utils::String text;
    if (SelectLanguage(group, device.languageCode, "en", text) != LanguageMatch::NONE)
        Offer(settings, key, text);
}

} // namespace AppInfoSections

} // namespace Aux
