#include "Vozurur/Stage/voz_RoomToRun.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"

namespace Vozurur {

namespace {

// Animations that run at once on one part of a stage object (its own, a
// cutscene's tweens).
const size_t RUNNING_ROOM = 4;

void MakeRoomOnNode(Core::Node& node)
{
    node.reserveRunning(RUNNING_ROOM);
    if (Core::Entity* const entity = node.getAttachedObject())
        entity->reserveRunning(RUNNING_ROOM);
    if (const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(&node))
        if (Core::CutScene* const cutScene = object->getCutScene()) {
            cutScene->reserveRunning(RUNNING_ROOM);
            cutScene->prepareTweens();
        }
}

} // namespace

void MakeRoomToRun(Core::Node& object)
{
    MakeRoomOnNode(object);
    for (Core::Node* const child : object.getChildNodes())
        MakeRoomToRun(*child);
}

} // namespace Vozurur
