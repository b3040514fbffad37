#pragma once
// Projectiles that ended, kept for the next shot of the same file: making one
// reads and parses its object file, builds its parts and a body, and a stage
// shoots many, so an arrow that ends is parked instead of destroyed and the
// next shot of its file takes it back.
//
// A parked object hangs under a hidden holder node ("#parked-projectiles") of
// the layer it flew on: out of the layer's list of objects, drawn by no one,
// its bodies disabled, its actors not ticking, its animations stopped. The
// layer owns the holder, so the parked objects go with the stage's map like
// every other object of it: a new stage never sees the last one's.
#include "Tier0/Utils/util_String.h"

namespace Core {
class GameObject;
class Node;
class TiledMapLayer;
} // namespace Core

namespace Vozurur {

class ProjectilePool
{
public:
    // The holder node's name under the layer's root.
    static const Utils::String& HolderName();

    // Takes the object out of play and parks it under its parent's holder
    // (made, hidden, on first need). True when it is parked (or was already);
    // false, nothing changed, for an object without a parent.
    static bool Park(Core::GameObject& object);
    static bool IsParked(const Core::GameObject& object);

    // A parked object of that file, taken off the layer's holder with its
    // reference handed to the caller, its parts' transforms back to those of
    // its file and its bodies still disabled; null when none is parked.
    static Core::GameObject* Take(Core::TiledMapLayer& layer, const Utils::String& fileName);
    // Puts a taken object, placed on its layer again, back in play: its bodies
    // where a new object's would be made and enabled, its actors started again
    // as a new object's are.
    static void Restart(Core::GameObject& object);

    // How many objects the layer has parked.
    static size_t ParkedCount(const Core::TiledMapLayer& layer);
};

} // namespace Vozurur
