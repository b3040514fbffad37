#pragma once
// Registers the classes of actors and scenes with the class service:
//   "Core.Actor" (under "CU.Component") and "Core.SceneManager" (under
//   "CU.Object", creatable by name).
// Runs once; the constructors of these classes call it, so that their objects
// know their class even before the engine root registers everything.

namespace Core {

void RegisterActorClasses();

} // namespace Core
