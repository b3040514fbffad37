#pragma once
// The window classes: the window and
// its layers, both under the control class.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiControl;
class FuiWindow;
class FuiWindowLayer;

CORE_ENGINE_CLASS(FuiWindow, FuiControl, "Core.FuiWindow");
CORE_ENGINE_CLASS(FuiWindowLayer, FuiControl, "Core.FuiWindowLayer");

} // namespace Core
