#pragma once
// Where engine and game code open a page in the in-application browser.
#include "Tier0/Utils/util_String.h"

namespace Aux {

class WebBrowserHelper
{
public:
    static WebBrowserHelper* getInstance();

    // A browser for the address, presented modally over the root view
    // controller and handed to the page host; it closes and frees itself. Only
    // http and https addresses are loaded, and only while a root view
    // controller is free to show the page (otherwise logged, and nothing
    // opens).
    void Open(const Utils::String& url);
};

} // namespace Aux
