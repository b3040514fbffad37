#pragma once
// Ties the physics world to the scene: which node each moving body and each
// character belongs to, copied back into those nodes after every step, and
// the actors that follow contacts, so that a body going away can be taken out
// of their contact sets first. Nothing here is owned: the physics components
// add and remove their own entries, so the manager is never cleared between levels.
#include <cstddef>
#include <map>
#include <set>

namespace Phys {
class Character2D;
class PhysicsBody;
class RigidBody2D;
} // namespace Phys

namespace Core {

class Actor;
class Node;

class PhysObjMgr
{
public:
    typedef std::set<Actor*> ActorSet;
    typedef std::map<Phys::RigidBody2D*, Node*> BodyMap;
    typedef std::map<Phys::Character2D*, Node*> CharacterMap;

    static PhysObjMgr* getInstance();
    // False once the program-wide instance has been destroyed at exit.
    static bool IsAlive();

    PhysObjMgr() = default;
    ~PhysObjMgr();
    PhysObjMgr(const PhysObjMgr&) = delete;
    PhysObjMgr& operator=(const PhysObjMgr&) = delete;

    // Null halves are ignored; a body already filed keeps its first node.
    void AddBody(Phys::RigidBody2D* body, Node* node);
    void RemoveBody(Phys::RigidBody2D* body);
    void AddCharacter(Phys::Character2D* character, Node* node);
    void RemoveCharacter(Phys::Character2D* character);

    void AddCallbackActor(Actor* actor);
    void RemoveCallbackActor(Actor* actor);
    // Every callback actor forgets the body as a current contact, without a call.
    void DropContactBody(Phys::PhysicsBody* body);
    // For a body that is about to be freed: DropContactBody, and every actor
    // that follows the body's own contacts stops following them.
    void ForgetBody(Phys::RigidBody2D* body);

    // After a step: each awake body's and every character's transform becomes
    // its node's local transform, in scene units and relative to the parent.
    void Update();

    Node* FindBodyNode(const Phys::RigidBody2D* body) const;
    Node* FindCharacterNode(const Phys::Character2D* character) const;
    bool HasCallbackActor(const Actor* actor) const { return m_CallbackActors.count(const_cast<Actor*>(actor)) != 0; }
    size_t GetBodyCount() const { return m_Bodies.size(); }
    size_t GetCharacterCount() const { return m_Characters.size(); }
    size_t GetCallbackActorCount() const { return m_CallbackActors.size(); }

private:
    ActorSet m_CallbackActors; // not owned
    BodyMap m_Bodies;          // bodies of rigid-body components; neither half owned
    CharacterMap m_Characters; // characters of both controllers; neither half owned
};

} // namespace Core
