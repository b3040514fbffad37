// Network state from the system's interfaces, and opening addresses on the desktop.
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Net/util_InternetUtil.h"

extern char** environ;

namespace Utils {

namespace {

bool SpawnOpener(const String& url)
{
    char program[] = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program, &argument[0], nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (result != 0) {
        Log("OpenURL: cannot start xdg-open (error %d).", result);
        return false;
    }
    // Reap the opener without holding up the caller.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

std::atomic<OpenURLHandler> g_OpenURLHandler{nullptr};

} // namespace

bool InternetUtil::IsUsableInterface(unsigned flags, int family)
{
    return (flags & IFF_UP) && !(flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
}

const char* const InternetUtil::REACHABLE_OVERRIDE = "ENGINE_NETWORK_REACHABLE";

bool InternetUtil::networkReachable()
{
    if (const char* forced = getenv(REACHABLE_OVERRIDE)) {
        if (strcmp(forced, "1") == 0)
            return true;
        if (strcmp(forced, "0") == 0)
            return false;
    }
    struct ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    for (const struct ifaddrs* at = interfaces; at && !reachable; at = at->ifa_next) {
        if (at->ifa_addr)
            reachable = IsUsableInterface(at->ifa_flags, at->ifa_addr->sa_family);
    }
    freeifaddrs(interfaces);
    return reachable;
}

bool IsOpenableURL(const String& url)
{
    size_t hostStart = 0;
    const String lower = url.ToLower();
    if (lower.compare(0, 7, "http://") == 0)
        hostStart = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    for (const char c : url) {
        if (u8(c) <= 0x20 || u8(c) == 0x7F)
            return false;
    }
    return true;
}

OpenURLHandler SetOpenURLHandler(OpenURLHandler handler)
{
    return g_OpenURLHandler.exchange(handler);
}

bool OpenURL(const String& url)
{
    if (!IsOpenableURL(url)) {
        Log("OpenURL: refused [%s]: only http and https addresses are opened.", url.c_str());
        return false;
    }
    const OpenURLHandler handler = g_OpenURLHandler.load();
    return handler ? handler(url) : SpawnOpener(url);
}

} // namespace Utils
