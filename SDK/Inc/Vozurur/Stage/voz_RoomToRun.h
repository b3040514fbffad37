#pragma once
// What a stage object gets before it plays, so that the first runs of its
// animations ask for no memory: each of its nodes, their entities and its
// cutscene get room for as many running animations as one that played has
// had, and its sequences make the tweens their commands start
// (Core::CutScene::prepareTweens).
namespace Core {
class Node;
}

namespace Vozurur {

// The node and every node below it.
void MakeRoomToRun(Core::Node& object);

} // namespace Vozurur
