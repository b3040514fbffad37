#pragma once
// Receivers of the platform's launch and open-URL notifications. A handler
// lists itself when constructed and leaves the list when destroyed; every
// notification reaches every listed handler in list order.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

class Application;

class AppNotifyHandler
{
public:
    AppNotifyHandler();
    virtual ~AppNotifyHandler();
    AppNotifyHandler(const AppNotifyHandler&) = delete;
    AppNotifyHandler& operator=(const AppNotifyHandler&) = delete;

    virtual bool didFinishLaunching(Application* application, const Utils::ParamMap& launchOptions);
    virtual bool openURL(Application* application, const Utils::String& url, const Utils::String& sourceApplication,
                         const Utils::String& annotation);
    virtual bool handleOpenURL(Application* application, const Utils::String& url);

    static std::vector<AppNotifyHandler*>& getHandlers();

    // Each calls every handler, also after one answered true; true when at
    // least one did.
    static bool NotifyDidFinishLaunching(Application* application, const Utils::ParamMap& launchOptions);
    static bool NotifyOpenURL(Application* application, const Utils::String& url, const Utils::String& sourceApplication,
                              const Utils::String& annotation);
    static bool NotifyHandleOpenURL(Application* application, const Utils::String& url);
};

} // namespace Aux
