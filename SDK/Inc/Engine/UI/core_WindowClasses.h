#pragma once
// The window classes, in registration order (parents first): the window and
// its layers, both under the control class.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiControl;
class FuiWindow;
class FuiWindowLayer;

CORE_ENGINE_CLASS(FuiWindow, FuiControl, "Core.FuiWindow");
CORE_ENGINE_CLASS(FuiWindowLayer, FuiControl, "Core.FuiWindowLayer");

// The module's registration list, run by RegisterEngineClasses after the
// control classes (called before it, it runs RegisterEngineClasses).
void RegisterWindowClasses();

} // namespace Core
