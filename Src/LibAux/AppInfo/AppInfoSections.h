#pragma once
// The readers of the reply's sections and the rules they share. Every reader
// takes the section's element, the device the reply is read for and the
// settings it offers its values to.
#include "LibAux/AppInfo/aux_AppInfoReply.h"

namespace Aux {
namespace AppInfoSections {

typedef void (*SectionReader)(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);

// The store rule: a value is taken only under a key that holds none yet.
inline void Offer(AppInfoSettings& settings, const char* key, const Utils::String& value)
{
    settings.emplace(key, value);
}

// The element's text (its first child, when that is text), else the default.
inline Utils::String TextOf(const Utils::XmlNode& element, const char* defaultValue = "")
{
    Utils::String text;
    element.GetText(text, defaultValue);
    return text;
}

enum class LanguageMatch { NONE, SYSTEM, FALLBACK };

// A language group is an element whose children are named by language codes and
// hold that language's text. The text of the first child named by the code, else
// of the first named by the fallback; NONE, text untouched, when it has neither.
LanguageMatch SelectLanguage(const Utils::XmlNode& group, const Utils::String& code, const char* fallback,
                             Utils::String& text);
// Offers the group's text in the device's language, else in English.
void OfferLanguageGroup(AppInfoSettings& settings, const char* key, const Utils::XmlNode& group,
                        const AppInfoDevice& device);

// Under the root.
void ReadUiLabel(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
// Under "app": the general sections.
void ReadAppUrl(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadVersion(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadFeature(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadFlurry(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadPns(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadMoreGame(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadNewApp(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
// Under "app": advertising and sharing.
void ReadAdvertisement(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);
void ReadShare(const Utils::XmlNode& section, const AppInfoDevice& device, AppInfoSettings& settings);

} // namespace AppInfoSections
} // namespace Aux
