#include "Engine/Runtime/core_Director.h"

namespace Core {

void Director::OnWindowResized(Base::EventArgs*)
{
}

} // namespace Core
