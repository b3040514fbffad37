// appinfo_probe: runs one application-information query the way the game does
// and prints what it gave, so a server's answer can be checked by hand.
//
//   appinfo_probe [--language CODE] [--system-version V] [--device-type N]
//                 [--idiom phone|pad] [--bundle-name NAME] [--wait SECONDS] URL...
//
// Each URL is a query entry for every language. Standard output: "total apps = N",
// then one "key = value" line per setting in key order, client secrets masked.
// Engine messages go to standard error, among them the dialogs the answer
// would show (the update prompt), which are logged and not answered. Exit status 0 when an answer (fresh or
// cached) loaded, 1 for a usage error, 2 when nothing loaded.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"

namespace {

const char* const USAGE =
    "usage: appinfo_probe [--language CODE] [--system-version V] [--device-type N]\n"
    "                     [--idiom phone|pad] [--bundle-name NAME] [--wait SECONDS] URL...\n";
const char* const SECRET_MASK = "********";
// The game's own start: count 20, banners started by a loaded answer.
const i32 START_TOTAL_APPS = 20;
const u32 START_FLAGS = Aux::AppInfo::FLAG_START_BANNERS;

bool ParseNumber(const char* text, long minimum, long maximum, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= minimum && value <= maximum;
}

// Applies the options to the device facts; false for a usage error.
bool ApplyOptions(int argc, char** argv, std::vector<std::string>& urls, long& waitSeconds)
{
    Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.compare(0, 2, "--") != 0) {
            urls.push_back(option);
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        long number = 0;
        if (option == "--language") {
            setenv("LANGUAGE", value, 1);
        } else if (option == "--system-version") {
            info->SetSystemVersion(value);
        } else if (option == "--device-type" &&
                   ParseNumber(value, 0, Utils::SystemInfo::DEVICE_TYPE_COUNT - 1, number)) {
            info->SetDeviceType(u32(number));
        } else if (option == "--idiom" && (!strcmp(value, "phone") || !strcmp(value, "pad"))) {
            info->SetInterfaceIdiom(!strcmp(value, "pad") ? Utils::SystemInfo::IDIOM_PAD
                                                          : Utils::SystemInfo::IDIOM_PHONE);
        } else if (option == "--bundle-name") {
            info->SetAppName(value);
        } else if (option == "--wait" && ParseNumber(value, 1, 3600, number)) {
            waitSeconds = number;
        } else {
            return false;
        }
    }
    return !urls.empty();
}

void PrintSettings(const Aux::AppInfo& service)
{
    std::printf("total apps = %d\n", int(service.GetTotalAppCount()));
    for (const auto& entry : service.GetSettings()) {
        const char* value = Aux::IsSecretAppInfoKey(entry.first) ? SECRET_MASK : entry.second.c_str();
        std::printf("%s = %s\n", entry.first.c_str(), value);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Utils::OutputDeviceManager::getInstance()->AddDevice(Utils::OutputDeviceErrorStream::getInstance());

    std::vector<std::string> urls;
    long waitSeconds = 60;
    if (!ApplyOptions(argc, argv, urls, waitSeconds)) {
        std::fputs(USAGE, stderr);
        return 1;
    }

    Core::Root::getInstance(); // the main-thread step is queued on the root
    // A prompt is reported, never waited for.
    static Aux::ScriptedDialogBackend dialogs;
    Aux::DialogLayer::getInstance()->SetBackend(&dialogs);
    Aux::AppInfo* service = Aux::AppInfo::getInstance();
    for (const std::string& url : urls)
        service->AddQueryEntry(url, -1);
    service->TryUpdate(START_TOTAL_APPS, START_FLAGS);

    // The frame loop's part: the end-of-frame queue runs the query's last step.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while (service->IsQueryRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Core::HandlersMgr::getInstance()->Dispatch();
    }
    service->OnTerminate();
    PrintSettings(*service);
    return service->IsReplyLoaded() ? 0 : 2;
}
