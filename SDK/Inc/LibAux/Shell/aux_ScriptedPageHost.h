#pragma once
// Pages that a script answers, for tests: nothing is handed anywhere, every
// page keeps loading and every store page keeps waiting until the script
// finishes, fails or answers it (WebView::FinishLoad, FailLoad, TapLink;
// StoreProductPage::AnswerLoad, Finish), found through WebView::GetLiveViews
// and StoreProductPage::GetLivePages.
#include "LibAux/Shell/aux_PageHost.h"

namespace Aux {

class ScriptedPageHost final : public PageHost
{
public:
    void OpenPage(WebPageController*) override {}
    void OpenProduct(StoreProductPage*, const Utils::String&) override {}
};

} // namespace Aux
