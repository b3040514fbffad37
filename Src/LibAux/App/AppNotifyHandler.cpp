#include "LibAux/App/aux_AppNotifyHandler.h"

#include <algorithm>

namespace Aux {

AppNotifyHandler::AppNotifyHandler()
{
    getHandlers().push_back(this);
}

AppNotifyHandler::~AppNotifyHandler()
{
    std::vector<AppNotifyHandler*>& handlers = getHandlers();
    const std::vector<AppNotifyHandler*>::iterator it = std::find(handlers.begin(), handlers.end(), this);
    if (it != handlers.end())
        handlers.erase(it);
}

bool AppNotifyHandler::didFinishLaunching(Application*, const Utils::ParamMap&)
{
    return false;
}

bool AppNotifyHandler::openURL(Application*, const Utils::String&, const Utils::String&, const Utils::String&)
{
    return false;
}

bool AppNotifyHandler::handleOpenURL(Application*, const Utils::String&)
{
    return false;
}

std::vector<AppNotifyHandler*>& AppNotifyHandler::getHandlers()
{
    static std::vector<AppNotifyHandler*> s_Handlers;
    return s_Handlers;
}

// A handler may leave the list while it is told: each pass works on a copy.
bool AppNotifyHandler::NotifyDidFinishLaunching(Application* application, const Utils::ParamMap& launchOptions)
{
    bool bAnswered = false;
    const std::vector<AppNotifyHandler*> handlers = getHandlers();
    for (AppNotifyHandler* const handler : handlers)
        bAnswered = handler->didFinishLaunching(application, launchOptions) || bAnswered;
    return bAnswered;
}

bool AppNotifyHandler::NotifyOpenURL(Application* application, const Utils::String& url,
                                     const Utils::String& sourceApplication, const Utils::String& annotation)
{
    bool bAnswered = false;
    const std::vector<AppNotifyHandler*> handlers = getHandlers();
    for (AppNotifyHandler* const handler : handlers)
        bAnswered = handler->openURL(application, url, sourceApplication, annotation) || bAnswered;
    return bAnswered;
}

bool AppNotifyHandler::NotifyHandleOpenURL(Application* application, const Utils::String& url)
{
    bool bAnswered = false;
    const std::vector<AppNotifyHandler*> handlers = getHandlers();
    for (AppNotifyHandler* const handler : handlers)
        bAnswered = handler->handleOpenURL(application, url) || bAnswered;
    return bAnswered;
}

} // namespace Aux
