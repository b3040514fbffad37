#pragma once
// Registers the user-interface classes with the class service, after the
// scene-core classes: "Core.FuiControl" (under "Core.Node"; abstract),
// "Core.FuiView" (under "Core.FuiControl") and "Core.FuiResponder" (under
// "CU.Object"), the last two creatable by name.
// Runs once; the constructors of these classes call it.

namespace Core {

void RegisterUIClasses();

} // namespace Core
