#include "Vozurur/Stage/voz_ParkedObjects.h"

#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"
#include "Vozurur/Stage/voz_RoomToRun.h"

namespace Vozurur {

namespace {

Core::Node* ParkingHolderOf(const Core::Node& parent)
{
    return parent.getChild(ParkedObjects::HolderName());
}

// Calls fn(node) for the node and every node below it, parents first.
template <class Fn> void ForEachParkedNode(Core::Node& node, const Fn& fn)
{
    fn(node);
    for (Core::Node* const child : node.getChildNodes())
        ForEachParkedNode(*child, fn);
}

// The body a component made: a collider's own, or the moving body a rigid
// body component made through the collider.
Phys::RigidBody2D* BodyMadeBy(CU::Component* component)
{
    if (const Core::Collider* const collider = dynamic_cast<Core::Collider*>(component))
        return collider->getBody();
    if (const Core::RigidBody* const rigidBody = dynamic_cast<Core::RigidBody*>(component))
        return rigidBody->getBody();
    return nullptr;
}

// Every animation running on it stopped one by one, from the last: stopping
// them all at once gathers them in a new list first.
void StopRunning(Core::Animatable& animatable)
{
    const Core::Animatable::RunningSet& running = animatable.getRunningAnimations();
    // Bounded: a stop hook that starts another animation cannot keep it going.
    for (size_t n = running.size(); n > 0 && !running.empty(); --n)
        animatable.stopAnimation(running.back());
}

// Out of play: no ticks, no collisions, nothing running on it.
void RetireParts(Core::Node& node)
{
    for (CU::Component* const component : node.getComponents()) {
        if (Core::Actor* const actor = dynamic_cast<Core::Actor*>(component))
            actor->unregisterFromTicks();
        else if (Phys::RigidBody2D* const body = BodyMadeBy(component))
            body->SetActive(false);
    }
    StopRunning(node);
    if (Core::Entity* const entity = node.getAttachedObject())
        StopRunning(*entity);
    if (const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(&node))
        if (Core::CutScene* const cutScene = object->getCutScene())
            StopRunning(*cutScene);
}

// The sequences the object ran go back to their start, restoring what their
// commands changed (visibility, fades, positions), so the next run plays as
// on a new object; those it never ran are left as the file made them.
void RewindRunSequences(Core::Node& node)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(&node);
    const Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
    if (!cutScene)
        return;
    for (const Core::Animatable::Registry::value_type& entry : cutScene->getRegistry()) {
        Core::Animation* const sequence = entry.second;
        if (sequence->isFinished() || sequence->getCurrentTime() != sequence->getStartTime())
            sequence->reset();
    }
}

// A game object's file, else that of the entity the node shows.
const Utils::String& ParkedFileOf(const Core::Node& node)
{
    static const Utils::String s_None;
    if (const Core::GameObject* const object = dynamic_cast<const Core::GameObject*>(&node))
        return object->getFileName();
    const Core::Entity* const entity = node.getAttachedObject();
    return entity ? entity->getFileName() : s_None;
}

// The part's transform as its file made it (shooters turn parts of their shots).
void RestoreLoadedTransform(Core::Node& node)
{
    node.setPosition(node.getInitialPosition());
    node.setOrientation(node.getInitialOrientation());
    node.setScale(node.getInitialScale());
}

// The first parked node of the file (only game objects when asked) the test
// accepts, else the first of the file, detached and set back as its file made it.
Core::Node* TakeParked(Core::Node& parent, const Utils::String& fileName, bool bObjectsOnly,
                       ParkedObjects::Preference prefer, const void* pContext)
{
    Core::Node* const holder = ParkingHolderOf(parent);
    if (!holder)
        return nullptr;
    Core::Node* found = nullptr;
    for (Core::Node* const node : holder->getChildNodes()) {
        if (bObjectsOnly && !dynamic_cast<Core::GameObject*>(node))
            continue;
        if (ParkedFileOf(*node) != fileName)
            continue;
        if (!found)
            found = node;
        if (!prefer || prefer(*node, pContext)) {
            found = node;
            break;
        }
    }
    if (!found)
        return nullptr;
    found->detachFromParent();
    ForEachParkedNode(*found, RestoreLoadedTransform);
    RewindRunSequences(*found);
    return found;
}

} // namespace

const Utils::String& ParkedObjects::HolderName()
{
    static const Utils::String s_Name("#parked");
    return s_Name;
}

bool ParkedObjects::Park(Core::Node& node)
{
    if (IsParked(node))
        return true;
    Core::Node* const parent = node.getParentNode();
    if (!parent)
        return false;
    Core::Node* holder = ParkingHolderOf(*parent);
    if (!holder) {
        holder = Core::Node::create(parent, HolderName());
        holder->setVisible(false);
    }
    ForEachParkedNode(node, RetireParts);
    // The parent's reference goes along with the node.
    node.detachFromParent();
    holder->addChild(&node);
    return true;
}

bool ParkedObjects::Stock(Core::Node& node)
{
    if (!node.getParentNode())
        return false;
    MakeRoomToRun(node);
    return Park(node);
}

bool ParkedObjects::IsParked(const Core::Node& node)
{
    const Core::Node* const parent = node.getParentNode();
    return parent && parent->getName() == HolderName();
}

Core::Node* ParkedObjects::Take(Core::Node& parent, const Utils::String& fileName)
{
    return TakeParked(parent, fileName, false, nullptr, nullptr);
}

Core::GameObject* ParkedObjects::Take(Core::TiledMapLayer& layer, const Utils::String& fileName)
{
    return Take(layer, fileName, nullptr, nullptr);
}

Core::GameObject* ParkedObjects::Take(Core::TiledMapLayer& layer, const Utils::String& fileName, Preference prefer,
                                      const void* pContext)
{
    return static_cast<Core::GameObject*>(TakeParked(*layer.getRootNode(), fileName, true, prefer, pContext));
}

void ParkedObjects::Restart(Core::GameObject& object)
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    const float fUnitScale = device ? device->m_fUnitScale : 1.0f;
    Core::ActorMgr* const actors = Core::ActorMgr::getInstance();
    ForEachParkedNode(object, [&](Core::Node& node) {
        for (CU::Component* const component : node.getComponents()) {
            if (Core::Actor* const actor = dynamic_cast<Core::Actor*>(component)) {
                actors->QueueStart(actor);
            } else if (Phys::RigidBody2D* const body = BodyMadeBy(component)) {
                // Where a new body of the node would be made, at rest.
                body->SetTransform(node.getPosition() * (node.getDerivedScale() * fUnitScale), node.getOrientation());
                body->SetLinearVelocity(Math::Vector3::ZERO);
                body->SetAngularVelocity(Math::Vector3::ZERO);
                body->SetActive(true);
                body->SetAwake(true);
            }
        }
    });
    Core::Actor::startPendingActors();
}

size_t ParkedObjects::ParkedCount(const Core::Node& parent)
{
    const Core::Node* const holder = ParkingHolderOf(parent);
    return holder ? holder->getChildNodes().size() : 0;
}

size_t ParkedObjects::ParkedCount(const Core::TiledMapLayer& layer)
{
    return ParkedCount(*layer.getRootNode());
}

} // namespace Vozurur
