#pragma once
// The network as the system sees it, and handing addresses to the desktop.
#include "Tier0/Utils/util_String.h"

namespace Utils {

class InternetUtil
{
public:
    // True when some interface is up, is not a loopback and has an IPv4 or IPv6 address.
    // $ENGINE_NETWORK_REACHABLE set to "1" or "0" answers instead: tests reach their
    // servers on 127.0.0.1, which the interface check does not count.
    static bool networkReachable();
    static const char* const REACHABLE_OVERRIDE; // "ENGINE_NETWORK_REACHABLE"
    // The test for one interface (flags as in struct ifaddrs, family AF_INET / AF_INET6).
    static bool IsUsableInterface(unsigned flags, int family);
};

// Opens an http or https address with the desktop's handler (xdg-open, started
// without a shell). False, and nothing started, for any other address.
bool OpenURL(const String& url);
// True for a well-formed http/https address without spaces or control characters.
bool IsOpenableURL(const String& url);

// Where OpenURL hands accepted addresses; tests install one that records them.
// Null restores the default (xdg-open). Returns the previous handler.
typedef bool (*OpenURLHandler)(const String& url);
OpenURLHandler SetOpenURLHandler(OpenURLHandler handler);

} // namespace Utils
