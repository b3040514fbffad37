#include "LibAux/App/aux_InfoFile.h"

#include <cstdio>
#include <vector>

#include "LibAux/Platform/aux_InfoDictionary.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Aux {

const char* const INFO_FILE_NAME = "Info.xml";

namespace {

const char* const SYSTEM_VERSION_KEY = "SystemVersion";
const char* const ORIENTATIONS_KEY = "UISupportedInterfaceOrientations";
const char* const APP_INFO_KEY = "AppInfo";

} // namespace

u32 LoadInfoFile(const Utils::String& path)
{
    FILE* const file = fopen(path.c_str(), "rb");
    Utils::DataBlob* const blob = file ? Utils::DataBlob::CreateFromFile(file) : nullptr;
    if (file)
        fclose(file);
    if (!blob) {
        Utils::LogError("Information file [%s] does not exist; no orientations or service keys.", path.c_str());
        return RESULT_FAIL;
    }
    Utils::XmlParser* const parser = Utils::XmlParser::Create(blob, path);
    blob->Release();
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    if (root.IsEmpty()) {
        Utils::LogError("Information file [%s] has no root element.", path.c_str());
        Utils::XmlParser::Release(parser);
        return RESULT_FAIL;
    }

    Utils::String systemVersion;
    std::vector<Utils::String> orientations;
    Utils::ParamMap appInfo;
    for (Utils::XmlNode section = root.GetFirstChild(); !section.IsEmpty(); section.Next()) {
        const Utils::String name = section.GetName();
        if (name == SYSTEM_VERSION_KEY) {
            section.GetText(systemVersion, Utils::String());
        } else if (name == ORIENTATIONS_KEY) {
            for (Utils::XmlNode entry = section.GetFirstChild(); !entry.IsEmpty(); entry.Next()) {
                Utils::String text;
                entry.GetText(text, Utils::String());
                orientations.push_back(text);
            }
        } else if (name == APP_INFO_KEY) {
            for (Utils::XmlNode entry = section.GetFirstChild(); !entry.IsEmpty(); entry.Next()) {
                Utils::String text;
                entry.GetText(text, Utils::String());
                appInfo[entry.GetName()] = text;
            }
        }
    }
    Utils::XmlParser::Release(parser);

    if (systemVersion.empty())
        Utils::Log("Information file [%s] states no %s: the online services take the oldest system's paths.",
                   path.c_str(), SYSTEM_VERSION_KEY);
    Utils::SystemInfo::getInstance()->SetSystemVersion(systemVersion);
    InfoDictionary* const info = InfoDictionary::getInstance();
    info->SetSupportedOrientations(orientations);
    info->SetAppInfo(appInfo);
    return RESULT_OK;
}

} // namespace Aux
