// The root's construction. The root's start-up, frame and shutdown live in
// this folder because they call into every engine subfolder; nothing in the
// engine includes from here.
#include "Engine/Runtime/core_Root.h"

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Runtime/core_Global.h"

namespace Core {

Root::Root()
{
    __PTR_GLOBAL->pRoot = this;
    // Every engine class, before any content can name one; the registration
    // publishes the class service and the class table.
    RegisterEngineClasses();
}

Root* Root::getInstance()
{
    static Root s_Root;
    return &s_Root;
}

} // namespace Core
