#pragma once
// Registers the actor class with the class service: "Core.Actor" (under
// "CU.Component"; the game's actor classes derive from it).
// Runs once; the constructor of the class calls it, so that its objects
// know their class even before the engine root registers everything.

namespace Core {

void RegisterActorClasses();

} // namespace Core
