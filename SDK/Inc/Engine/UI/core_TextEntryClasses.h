#pragma once
// The text controls: "Core.FuiTextField" and
// "Core.FuiInputBox" (both under "Core.FuiView"), creatable by name.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiView;
class FuiTextField;
class FuiInputBox;

CORE_ENGINE_CLASS(FuiTextField, FuiView, "Core.FuiTextField");
CORE_ENGINE_CLASS(FuiInputBox, FuiView, "Core.FuiInputBox");

} // namespace Core
