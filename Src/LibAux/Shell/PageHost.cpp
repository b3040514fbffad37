#include "LibAux/Shell/aux_PageHost.h"

#include "LibAux/Shell/aux_DesktopPageHost.h"

namespace Aux {

namespace {

PageHost* s_pPageHost = nullptr; // null: the desktop's

} // namespace

PageHost* GetPageHost()
{
    return s_pPageHost ? s_pPageHost : DesktopPageHost::getInstance();
}

PageHost* SetPageHost(PageHost* host)
{
    PageHost* const previous = GetPageHost();
    s_pPageHost = host;
    return previous;
}

} // namespace Aux
