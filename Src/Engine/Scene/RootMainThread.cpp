// The root's hand-over to the handler queue lives beside the queue: the scene
// folder already reads the root, so the root's folder cannot include the scene's.
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"

namespace Core {

void Root::RunOnMainThread(Utils::CFuncPtrWrapper* handler, bool release)
{
    if (!handler)
        return;
    if (!release)
        handler->AddRef();
    HandlersMgr::getInstance()->PostFromThread(handler);
}

} // namespace Core
