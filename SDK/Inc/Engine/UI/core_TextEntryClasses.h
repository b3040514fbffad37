#pragma once
// The text controls, in registration order: "Core.FuiTextField" and
// "Core.FuiInputBox" (both under "Core.FuiView"), creatable by name.
#include "Engine/Classes/core_EngineClass.h"

namespace Core {

class FuiView;
class FuiTextField;
class FuiInputBox;

CORE_ENGINE_CLASS(FuiTextField, FuiView, "Core.FuiTextField");
CORE_ENGINE_CLASS(FuiInputBox, FuiView, "Core.FuiInputBox");

// The module's registration list, run by RegisterEngineClasses.
void RegisterTextEntryClasses();

} // namespace Core
