#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/Tweens/core_VisibilityProtocal.h"

namespace Core {

// Editing tools build scenes without running them: what they create keeps its
// visible flag so it can be edited.
void VisibilityProtocal::applyInitVisible()
{
    if (!__PTR_GLOBAL->bToolMode)
        setVisible(m_bInitVisible);
}

} // namespace Core
