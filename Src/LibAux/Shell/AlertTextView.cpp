#include "LibAux/Shell/aux_AlertTextView.h"

namespace Aux {

Utils::String JoinAlertTexts(const std::vector<AlertTextView>& views, AlertTextView::Kind kind)
{
    Utils::String text;
    for (const AlertTextView& view : views) {
        if (view.kind != kind)
            continue;
        if (!text.empty())
            text += "\n";
        text += view.text;
    }
    return text;
}

} // namespace Aux
