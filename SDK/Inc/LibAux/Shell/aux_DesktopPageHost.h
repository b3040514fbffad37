#pragma once
// The program's page host: a page's address goes to the desktop's browser
// (Utils::OpenURL, http and https only), after which the in-application page
// finishes its load and closes as its close button would, so the root view
// controller is free again and the page is released. A page whose address
// the desktop does not take fails its load (a store page gets no product)
// and is released without being shown.
#include "LibAux/Shell/aux_PageHost.h"

namespace Aux {

class DesktopPageHost final : public PageHost
{
public:
    static DesktopPageHost* getInstance();

    void OpenPage(WebPageController* page) override;
    void OpenProduct(StoreProductPage* page, const Utils::String& webAddress) override;

private:
    DesktopPageHost() = default;
};

} // namespace Aux
