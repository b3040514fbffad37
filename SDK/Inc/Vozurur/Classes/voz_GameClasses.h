#pragma once
// Registration of the game's 24 classes with the class service, parents first:
// "Vozurur.Entity" under "Core.Actor", then the creatures, platforms, arrows,
// signs, spawn points, items, debris and the seven bosses. Names already
// registered are kept, so a second call registers nothing.
namespace Vozurur {

void RegisterGameClasses();

} // namespace Vozurur
