// The root's hand-over to the handler queue lives beside the queue: the scene
// folder already reads the root, so the root's folder cannot include the scene's.
#include <sys/syscall.h>
#include <unistd.h>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

bool Root::IsMainThread()
{
    // The thread the process started on has the process's own id.
    return pid_t(syscall(SYS_gettid)) == getpid();
}

void Root::RunOnMainThread(Utils::CFuncPtrWrapper* handler, bool release)
{
    if (!handler)
        return;
    if (!release) {
        // The queue's own reference would be taken here, racing the main
        // thread's releases of the same handler.
        if (!ENGINE_ASSERT_TEXT(IsMainThread(), "release || IsMainThread()")) {
            Utils::LogError("Root::RunOnMainThread: a worker thread must hand its reference over; handler refused");
            return;
        }
        handler->AddRef();
    }
    HandlersMgr::getInstance()->PostFromThread(handler);
}

} // namespace Core
