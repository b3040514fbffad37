#include "Engine/Physics/core_PhysObjMgr.h"

#include <cmath>
#include <vector>

#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

PhysObjMgr* s_pInstance = nullptr;
bool s_bDestroyed = false;

// Scene units, relative to the parent: the physics position divided by the
// unit scale and by the parent's world scale. An axis the parent scales to
// nothing cannot be divided back and keeps the node's current value.
Math::Vector3 LocalPosition(Node& node, const Math::Vector3& physicsPosition, float fUnitScale)
{
    const Math::Vector3 world = physicsPosition / fUnitScale;
    Node* const parent = node.getParentNode();
    if (!parent)
        return world;
    const Math::Vector3& scale = parent->getDerivedScale();
    const Math::Vector3& current = node.getPosition();
    return Math::Vector3(scale.x != 0.0f ? world.x / scale.x : current.x,
                         scale.y != 0.0f ? world.y / scale.y : current.y,
                         scale.z != 0.0f ? world.z / scale.z : current.z);
}

void Place(Node& node, const Math::Vector3& position, const Math::Quaternion& orientation, float fUnitScale)
{
    node.setPosition(LocalPosition(node, position, fUnitScale));
    node.setOrientation(orientation);
    node.markTransformDirty();
}

// The unit scale starts at 1 and levels set it to 1 / "SysUnit"; anything that
// cannot be divided by is a broken level, reported once each time the scale
// turns unusable (not every frame).
bool UsableUnitScale(float fUnitScale)
{
    static bool s_bReported = false;
    if (fUnitScale != 0.0f && std::isfinite(fUnitScale)) {
        s_bReported = false;
        return true;
    }
    if (!s_bReported) {
        s_bReported = true;
        Utils::LogError("Physics: unit scale %g cannot convert physics units; nodes do not follow their bodies",
                        double(fUnitScale));
    }
    return false;
}

} // namespace

PhysObjMgr* PhysObjMgr::getInstance()
{
    static PhysObjMgr s_Instance;
    s_pInstance = &s_Instance;
    return &s_Instance;
}

bool PhysObjMgr::IsAlive()
{
    return !s_bDestroyed;
}

PhysObjMgr::~PhysObjMgr()
{
    if (this == s_pInstance)
        s_bDestroyed = true;
}

void PhysObjMgr::AddBody(Phys::RigidBody2D* body, Node* node)
{
    if (body && node)
        m_Bodies.emplace(body, node);
}

void PhysObjMgr::RemoveBody(Phys::RigidBody2D* body)
{
    if (body)
        m_Bodies.erase(body);
}

void PhysObjMgr::AddCharacter(Phys::Character2D* character, Node* node)
{
    if (character && node)
        m_Characters.emplace(character, node);
}

void PhysObjMgr::RemoveCharacter(Phys::Character2D* character)
{
    if (character)
        m_Characters.erase(character);
}

void PhysObjMgr::AddCallbackActor(Actor* actor)
{
    if (actor)
        m_CallbackActors.insert(actor);
}

void PhysObjMgr::RemoveCallbackActor(Actor* actor)
{
    if (actor)
        m_CallbackActors.erase(actor);
}

void PhysObjMgr::DropContactBody(Phys::PhysicsBody* body)
{
    for (Actor* actor : m_CallbackActors)
        actor->removeContact(body);
}

void PhysObjMgr::ForgetBody(Phys::RigidBody2D* body)
{
    if (!body)
        return;
    DropContactBody(body);
    // Stopping an actor takes it out of the set being looked at.
    std::vector<Actor*> followers;
    for (Actor* actor : m_CallbackActors) {
        if (actor->getContactBody() == body)
            followers.push_back(actor);
    }
    for (Actor* actor : followers)
        actor->setContactCallback(nullptr, nullptr);
}

void PhysObjMgr::Update()
{
    const Phys::PhysicsDevice* const device = GetEnginePhysicsDevice();
    if (!device || (m_Bodies.empty() && m_Characters.empty()))
        return;
    const float fUnitScale = device->m_fUnitScale;
    if (!UsableUnitScale(fUnitScale))
        return;
    Math::Vector3 position;
    Math::Quaternion orientation;
    for (const BodyMap::value_type& entry : m_Bodies) {
        // A sleeping body has not moved: a node placed by hand meanwhile keeps its place.
        if (!entry.first->IsAwake())
            continue;
        entry.first->GetTransform(position, orientation);
        Place(*entry.second, position, orientation, fUnitScale);
    }
    for (const CharacterMap::value_type& entry : m_Characters) {
        entry.first->GetTransform(position, orientation);
        Place(*entry.second, position, orientation, fUnitScale);
    }
}

Node* PhysObjMgr::FindBodyNode(const Phys::RigidBody2D* body) const
{
    const BodyMap::const_iterator it = m_Bodies.find(const_cast<Phys::RigidBody2D*>(body));
    return it != m_Bodies.end() ? it->second : nullptr;
}

Node* PhysObjMgr::FindCharacterNode(const Phys::Character2D* character) const
{
    const CharacterMap::const_iterator it = m_Characters.find(const_cast<Phys::Character2D*>(character));
    return it != m_Characters.end() ? it->second : nullptr;
}

} // namespace Core
