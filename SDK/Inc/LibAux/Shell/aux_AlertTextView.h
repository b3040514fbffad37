#pragma once
// A label or a text view placed on an alert or in an alert's container, as
// its maker set it up. The dialog layer shows only the texts; the rest is
// kept for whoever draws alerts with views of their own.
#include <vector>

#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

struct AlertTextView
{
    enum Kind : u32 {
        LABEL = 0,     // one line, not scrolled
        TEXT_VIEW = 1, // a scrolling text block
    };

    Kind kind = TEXT_VIEW;
    Utils::Rect<float> frame;          // points, from the parent's top-left corner
    Utils::String text;
    float fontSize = 14.0f;            // points, the bold system font
    bool bCentred = false;             // text alignment; left otherwise
    Math::ColourValue textColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f);
    float cornerRadius = 0.0f;         // points; the corners clip what is drawn
    bool bEditable = false;
};

// The texts of the views of one kind, in order, a line each: what a dialog
// without views of its own shows of them.
Utils::String JoinAlertTexts(const std::vector<AlertTextView>& views, AlertTextView::Kind kind);

} // namespace Aux
