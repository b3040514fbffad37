#pragma once
// The page view class: "Core.FuiPageView" under "Core.FuiView", creatable by
// name.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiView;
class FuiPageView;

CORE_ENGINE_CLASS(FuiPageView, FuiView, "Core.FuiPageView");

} // namespace Core
