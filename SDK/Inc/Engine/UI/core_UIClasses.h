#pragma once
// The user-interface classes:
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

} // namespace Core
