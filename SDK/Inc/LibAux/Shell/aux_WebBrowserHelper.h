#pragma once
// Where engine and game code open a page in the in-application browser.
#include "Tier0/Utils/util_String.h"

namespace Aux {

class WebBrowserHelper
{
public:
    static WebBrowserHelper* getInstance();

    // A browser for the address, presented modally over the root view
    // controller; it closes and frees itself. Only http and https addresses
    // are loaded, and only while a root view controller is there to show the
    // page (otherwise logged, and nothing opens).
    void Open(const Utils::String& url);
};

} // namespace Aux
