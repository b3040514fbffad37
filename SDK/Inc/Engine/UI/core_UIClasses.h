#pragma once
// The user-interface classes, in registration order (parents first):
// "Core.FuiControl" (under "Core.Node"; abstract), "Core.FuiResponder" (under
// "CU.Object") and "Core.FuiView" (under "Core.FuiControl"), the last two
// creatable by name.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class Node;
class FuiControl;
class FuiResponder;
class FuiView;

CORE_ENGINE_CLASS(FuiControl, Node, "Core.FuiControl");
CORE_ENGINE_CLASS(FuiResponder, CU::Object, "Core.FuiResponder");
CORE_ENGINE_CLASS(FuiView, FuiControl, "Core.FuiView");

// The module's registration list, run by RegisterEngineClasses (called
// before it, it runs RegisterEngineClasses).
void RegisterUIClasses();

} // namespace Core
