#pragma once
// The application's information dictionary, as far as the online services read
// it: the "AppInfo" dictionary of service keys ("AdmobUnitID", "TapjoySdkKey",
// "FlurryApiKey") and the list "UISupportedInterfaceOrientations". The
// application shell fills it from the information file it reads at start-up.
// Nothing here is built in: until it is filled every key is absent, and the
// services that need a key stay off.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

class InfoDictionary
{
public:
    static InfoDictionary* getInstance();

    // The value under the key of the "AppInfo" dictionary; empty when absent.
    const Utils::String& GetAppInfoString(const Utils::String& key) const;
    // Replaces the whole "AppInfo" dictionary.
    void SetAppInfo(const Utils::ParamMap& values) { m_AppInfo = values; }
    const Utils::ParamMap& GetAppInfo() const { return m_AppInfo; }

    // Orientation names ("UIInterfaceOrientationPortrait", ...), as listed.
    const std::vector<Utils::String>& GetSupportedOrientations() const { return m_Orientations; }
    void SetSupportedOrientations(const std::vector<Utils::String>& names) { m_Orientations = names; }
    bool SupportsOrientation(const Utils::String& name) const;

private:
    Utils::ParamMap m_AppInfo;
    std::vector<Utils::String> m_Orientations;
};

// A service key as it may be logged: its last four characters behind "****"
// ("****" alone for a key of four characters or fewer).
Utils::String MaskKey(const Utils::String& key);

} // namespace Aux
