#include "Engine/Runtime/core_Director.h"

namespace Core {

Director* Director::getInstance()
{
    static Director s_Director;
    return &s_Director;
}

void Director::OnWindowResized(Base::EventArgs*)
{
}

void Director::Update()
{
}

void Director::ProcessPendingSwitch()
{
}

void Director::Destroy()
{
}

void Director::SetCursor(const Utils::String&)
{
}

} // namespace Core
