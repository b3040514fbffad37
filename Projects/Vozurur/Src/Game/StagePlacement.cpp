#include "StagePlacement.h"

#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_Global.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"
#include "Vozurur/Stage/voz_RoomToRun.h"

namespace Vozurur {

namespace {

const u32 OBJECT_LAYER = 1;

} // namespace

Core::TiledMapLayer* ObjectLayerOf(const Core::TiledMap& map)
{
    return map.getLayerCount() > OBJECT_LAYER ? map.getLayer(OBJECT_LAYER) : nullptr;
}

Core::TiledMapLayer* CurrentObjectLayer(const char* szCaller)
{
    const Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    const Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr;
    const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
    Core::TiledMapLayer* const layer = map ? ObjectLayerOf(*map) : nullptr;
    if (!layer && szCaller)
        Utils::LogError("%s: the current scene has no stage with an object layer; nothing is spawned.", szCaller);
    return layer;
}

Core::GameObject* PlaceObject(Core::TiledMapLayer& layer, const Utils::String& name, const Utils::String& fileName,
                              const Math::Vector3& position)
{
    Core::GameObject* const object = Core::GameObject::createFromFile(name, fileName);
    if (!object) {
        Utils::LogError("AMode: [%s] cannot be made from [%s]; it is skipped.", name.c_str(), fileName.c_str());
        return nullptr;
    }
    object->setPosition(position);
    object->markTransformDirty();
    MakeRoomToRun(*object);
    layer.AttachNode(object);
    return object;
}

Core::GameObject* TakeParkedObject(Core::TiledMapLayer& layer, const Utils::String& name,
                                   const Utils::String& fileName, const Math::Vector3& position,
                                   ParkedObjects::Preference prefer, const void* pContext)
{
    Core::GameObject* const object = ParkedObjects::Take(layer, fileName, prefer, pContext);
    if (!object)
        return nullptr;
    object->setName(name);
    object->setPosition(position);
    object->markTransformDirty();
    layer.AttachNode(object);
    return object;
}

void StartObject(Core::GameObject& object, CU::Component* behaviour)
{
    if (behaviour)
        object.addComponent(behaviour);
    object.initialize();
    Core::Actor::startPendingActors();
}

Core::GameObject* TakeOrPlaceObject(Core::TiledMapLayer& layer, const Utils::String& name,
                                    const Utils::String& fileName, const Math::Vector3& position, bool& bNew,
                                    ParkedObjects::Preference prefer, const void* pContext)
{
    bNew = false;
    if (Core::GameObject* const parked = TakeParkedObject(layer, name, fileName, position, prefer, pContext))
        return parked;
    Core::GameObject* const object = PlaceObject(layer, name, fileName, position);
    bNew = object != nullptr;
    return object;
}

void StartSpawned(Core::GameObject& object, bool bNew, CU::Component* behaviour)
{
    if (bNew)
        StartObject(object, behaviour);
    else
        ParkedObjects::Restart(object);
}

namespace {

void PlayToTheEnd(Core::GameObject& object, const Utils::String& sequence, Core::CutScene::OwnerEndHandler onEnd)
{
    Core::CutScene* const cutScene = object.getCutScene();
    if (!cutScene || !cutScene->getAnimation(sequence)) {
        Utils::LogError("AMode: [%s] of [%s] has no sequence [%s] to end with; it goes at the end of the frame.",
                        object.getName().c_str(), object.getFileName().c_str(), sequence.c_str());
        Core::DeferredRelease::getInstance()->Add(&object);
        return;
    }
    cutScene->setReleaseOwner(true);
    cutScene->setOwnerEndHandler(onEnd);
    cutScene->playAnimation(sequence, false);
}

} // namespace

void PlayAndRelease(Core::GameObject& object, const Utils::String& sequence)
{
    PlayToTheEnd(object, sequence, nullptr);
}

void PlayAndPark(Core::GameObject& object, const Utils::String& sequence)
{
    PlayToTheEnd(object, sequence, &ParkedObjects::Park);
}

Phys::RigidBody2D* RigidBodyOf(const Core::GameObject& object)
{
    const Core::RigidBody* const rigidBody =
        dynamic_cast<Core::RigidBody*>(object.findComponent(Utils::String("Core.RigidBody"), true));
    return rigidBody ? rigidBody->getBody() : nullptr;
}

} // namespace Vozurur
