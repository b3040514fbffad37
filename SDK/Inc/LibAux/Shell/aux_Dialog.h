#pragma once
// One modal question to the user as the dialog layer hands it to a back end:
// a title, a message and the button titles in order.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

struct Dialog
{
    u32 m_nId = 0;                        // the layer's id of the dialog; never 0
    Utils::String m_strTitle;             // first line, in bold where the back end can
    Utils::String m_strMessage;           // the text; "\n" breaks lines
    std::vector<Utils::String> m_Buttons; // titles in order; a press reports the index
};

} // namespace Aux
