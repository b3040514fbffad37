#include "Engine/Scene/core_ToolMode.h"
#include "Engine/Scene/Tweens/core_VisibilityProtocal.h"

namespace Core {

namespace {
bool s_bToolMode = false;
}

bool IsToolMode()
{
    return s_bToolMode;
}

void SetToolMode(bool bToolMode)
{
    s_bToolMode = bToolMode;
}

void VisibilityProtocal::applyInitVisible()
{
    if (!IsToolMode())
        setVisible(m_bInitVisible);
}

} // namespace Core
