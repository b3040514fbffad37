#include "Vozurur/Stage/voz_ProjectilePool.h"

#include "Engine/Actor/core_Actor.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"

namespace Vozurur {

namespace {

Core::Node* PoolHolderOf(const Core::Node& parent)
{
    return parent.getChild(ProjectilePool::HolderName());
}

// Calls fn(node) for the node and every node below it, parents first.
template <class Fn> void ForEachPooledNode(Core::Node& node, const Fn& fn)
{
    fn(node);
    for (Core::Node* const child : node.getChildNodes())
        ForEachPooledNode(*child, fn);
}

// Out of play: no ticks, no collisions, nothing running on it.
void RetireParts(Core::Node& node)
{
    for (CU::Component* const component : node.getComponents()) {
        if (Core::Actor* const actor = dynamic_cast<Core::Actor*>(component)) {
            actor->unregisterFromTicks();
        } else if (const Core::Collider* const collider = dynamic_cast<Core::Collider*>(component)) {
            if (Phys::RigidBody2D* const body = collider->getBody())
                body->SetActive(false);
        }
    }
    node.stopAllAnimations();
    if (Core::Entity* const entity = node.getAttachedObject())
        entity->stopAllAnimations();
    if (const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(&node))
        if (Core::CutScene* const cutScene = object->getCutScene())
            cutScene->stopAllAnimations();
}

// The part's transform as its file made it (shooters turn parts of their shots).
void RestoreLoadedTransform(Core::Node& node)
{
    node.setPosition(node.getInitialPosition());
    node.setOrientation(node.getInitialOrientation());
    node.setScale(node.getInitialScale());
}

} // namespace

const Utils::String& ProjectilePool::HolderName()
{
    static const Utils::String s_Name("#parked-projectiles");
    return s_Name;
}

bool ProjectilePool::Park(Core::GameObject& object)
{
    if (IsParked(object))
        return true;
    Core::Node* const parent = object.getParentNode();
    if (!parent)
        return false;
    Core::Node* holder = PoolHolderOf(*parent);
    if (!holder) {
        holder = Core::Node::create(parent, HolderName());
        holder->setVisible(false);
    }
    ForEachPooledNode(object, RetireParts);
    // The parent's reference goes along with the object.
    object.detachFromParent();
    holder->addChild(&object);
    return true;
}

bool ProjectilePool::IsParked(const Core::GameObject& object)
{
    const Core::Node* const parent = object.getParentNode();
    return parent && parent->getName() == HolderName();
}

Core::GameObject* ProjectilePool::Take(Core::TiledMapLayer& layer, const Utils::String& fileName)
{
    Core::Node* const holder = PoolHolderOf(*layer.getRootNode());
    if (!holder)
        return nullptr;
    for (Core::Node* const node : holder->getChildNodes()) {
        Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
        if (!object || object->getFileName() != fileName)
            continue;
        object->detachFromParent();
        ForEachPooledNode(*object, RestoreLoadedTransform);
        return object;
    }
    return nullptr;
}

void ProjectilePool::Restart(Core::GameObject& object)
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    const float fUnitScale = device ? device->m_fUnitScale : 1.0f;
    Core::ActorMgr* const actors = Core::ActorMgr::getInstance();
    ForEachPooledNode(object, [&](Core::Node& node) {
        for (CU::Component* const component : node.getComponents()) {
            if (Core::Actor* const actor = dynamic_cast<Core::Actor*>(component)) {
                actors->QueueStart(actor);
            } else if (const Core::Collider* const collider = dynamic_cast<Core::Collider*>(component)) {
                Phys::RigidBody2D* const body = collider->getBody();
                if (!body)
                    continue;
                // Where a new body of the node would be made.
                body->SetTransform(node.getPosition() * (node.getDerivedScale() * fUnitScale), node.getOrientation());
                body->SetLinearVelocity(Math::Vector3::ZERO);
                body->SetActive(true);
                body->SetAwake(true);
            }
        }
    });
    Core::Actor::startPendingActors();
}

size_t ProjectilePool::ParkedCount(const Core::TiledMapLayer& layer)
{
    const Core::Node* const holder = PoolHolderOf(*layer.getRootNode());
    return holder ? holder->getChildNodes().size() : 0;
}

} // namespace Vozurur
