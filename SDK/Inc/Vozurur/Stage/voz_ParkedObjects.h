#pragma once
// Stage objects that ended, kept for the next spawn of the same file: making
// one reads and parses its file, builds its parts, bodies and pictures, and a
// stage spawns many (shots, death effects and their pieces, drops, the hero's
// pick-up effects), so an object that ends is parked instead of destroyed and
// the next spawn of its file takes it back.
//
// A parked node hangs under a hidden holder node ("#parked") of the parent it
// played under: out of that parent's list of children, drawn by no one, its
// bodies disabled, its actors not ticking, its animations stopped. The parent
// owns the holder, so the parked nodes go with it like every other child: a
// layer's with the stage's map, so a new stage never sees the last one's.
#include "Tier0/Utils/util_String.h"

namespace Core {
class GameObject;
class Node;
class TiledMapLayer;
} // namespace Core

namespace Vozurur {

class ParkedObjects
{
public:
    // The holder node's name under the parent.
    static const Utils::String& HolderName();

    // Takes the node out of play and parks it under its parent's holder
    // (made, hidden, on first need). True when it is parked (or was already);
    // false, nothing changed, for a node without a parent. Also a cutscene's
    // owner-end handler (Core::CutScene::OwnerEndHandler): the owner is parked
    // instead of released.
    static bool Park(Core::Node& node);
    // Parks a node made ahead of play (a stage's stock), with the room to
    // run animations that one which played has, so its first run asks for
    // no memory either.
    static bool Stock(Core::Node& node);
    static bool IsParked(const Core::Node& node);

    // A parked node of that file (a game object's file, else the file of the
    // entity it shows) taken off the parent's holder with its reference handed
    // to the caller, its parts' transforms back to those of its file and its
    // bodies still disabled; null when none is parked.
    static Core::Node* Take(Core::Node& parent, const Utils::String& fileName);
    static Core::GameObject* Take(Core::TiledMapLayer& layer, const Utils::String& fileName);
    // The same, but among the parked objects of the file one the test accepts
    // comes first (objects of one file that differ in what they show: a
    // piece showing the picture wanted keeps another's picture loaded for it).
    typedef bool (*Preference)(const Core::Node& node, const void* pContext);
    static Core::GameObject* Take(Core::TiledMapLayer& layer, const Utils::String& fileName, Preference prefer,
                                  const void* pContext);
    // Puts a taken object, placed on its layer again, back in play: its bodies
    // where a new object's would be made and enabled, its actors started again
    // as a new object's are.
    static void Restart(Core::GameObject& object);

    // How many nodes the parent (or the layer's root) has parked.
    static size_t ParkedCount(const Core::Node& parent);
    static size_t ParkedCount(const Core::TiledMapLayer& layer);
};

} // namespace Vozurur
