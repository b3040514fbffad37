#pragma once
// The application-information reply: an XML document under the root "appinfo"
// whose sections become string settings (update notice, store address, review
// switch, analytics, cross-promotion, advertising and sharing keys) and the
// total application count. Reading a reply only fills an AppInfoReply; the
// service merges it into its own settings on the main thread.
#include <map>

#include "Tier0/Utils/util_String.h"
#include "Tier0/Utils/util_Xml.h"

namespace Utils {
class DataBlob;
}

namespace Aux {

typedef std::map<Utils::String, Utils::String> AppInfoSettings;

// What the reply's choices depend on, taken on the main thread when a query starts.
struct AppInfoDevice
{
    Utils::String languageCode = "en"; // the system language's code ("fr", "zh_hans"): picks the texts
    u32 deviceType = 5;                 // Utils::SystemInfo device type code: picks the analytics child
    bool phoneIdiom = true;             // a phone's interface: picks the new-app child
    float systemVersion = 0.0f;         // the system version read as a number: gates two ad networks
};

// The settings and the count one document gives.
struct AppInfoReply
{
    AppInfoSettings settings; // the first value offered under a key stays
    bool hasTotalApps = false;
    i32 totalApps = 0;        // the last "totalapps" element's leading integer
};

// Replies and cached copies above this size are refused before parsing.
const u32 MAX_APPINFO_REPLY_BYTES = 1u << 20;

// Parses exactly the blob's bytes. The parser (released by the caller) when they
// hold a document whose root element is "appinfo"; null for a null or empty
// blob, one above the size cap, a text that does not parse or another root.
Utils::XmlParser* ParseAppInfoDocument(Utils::DataBlob* bytes);

// Walks the root's sections in document order into the reply.
void ReadAppInfoReply(const Utils::XmlNode& root, const AppInfoDevice& device, AppInfoReply& reply);

// Keys whose values are client secrets: never logged, masked wherever settings are shown.
bool IsSecretAppInfoKey(const Utils::String& key);

} // namespace Aux
