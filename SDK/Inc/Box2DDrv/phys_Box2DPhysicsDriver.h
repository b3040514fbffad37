#pragma once
// The physics device over one Box2D world. One driver serves the whole program
// (getInstance); the game initialises and shuts it down once per level.
//
// Handles outlive worlds safely: at shutdown every body, character and joint
// wrapper still held by an owner is orphaned (its library object dies with the
// world), and destroying an orphan later frees only the wrapper. Work that the
// library refuses while the world steps (deleting characters and joints, a
// shutdown) requested from inside a contact callback waits for the step to end.
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Box2DDrv/phys_Box2DContact.h"
#include "Box2DDrv/phys_Box2DRayCast.h"
#include "Engine/Physics/phys_PhysicsDevice.h"

class b2World;
class b2Fixture;
class b2Contact;
class b2Joint;
struct b2Vec2;

namespace Box2d {

class Box2DJoint;
class Box2DRigidBody;
class Character;

class Box2DPhysicsDriver : public Phys::PhysicsDevice
{
public:
    static Box2DPhysicsDriver* getInstance();

    Box2DPhysicsDriver();
    // Ends a world still running; wrappers still held stay orphaned, not deleted.
    ~Box2DPhysicsDriver() override;

    u32 Initialize(const Phys::WorldDesc& desc) override;
    void Shutdown() override;
    // Steps the world by fixed 1/60 s steps, as many as the update times handed
    // in add up to (the rest waits for the next update; at most 8 a call, time
    // beyond that is dropped): frames of exactly 1/60 s step once each.
    void Update(float fDeltaTime) override;
    Phys::Contact2D* GetContacts() override;

    Phys::RigidBody2D* CreateBody(const Phys::RigidShape* pShape, const Math::Vector3& position,
                                  const Math::Quaternion& orientation, float fMass) override;
    Phys::RigidBody2D* CreateStaticBody(const Phys::RigidShape* pShape, bool bKinematic,
                                        const Math::Vector3& position, const Math::Quaternion& orientation) override;
    void DestroyBody(Phys::PhysicsBody* pBody) override;
    void DestroyAllBodies() override;

    // A distance joint from a's origin to b's origin moved by (-100, -100).
    Phys::PhysicsJoint* CreateJoint(void* pUnused, Phys::RigidBody* pBodyA, Phys::RigidBody* pBodyB) override;
    void DestroyJoint(Phys::PhysicsJoint* pJoint) override;

    Phys::Character2D* CreateCharacter(const Phys::CharacterDesc& desc) override;
    void DestroyCharacter(Phys::Character* pCharacter) override;

    void RayCast(const Math::Vector3& from, const Math::Vector3& to, Phys::RayCast*& pResult) override;

    // The library's ray-cast report: records the hit and keeps the whole segment.
    float ReportFixture(b2Fixture* pFixture, const b2Vec2& point, const b2Vec2& normal, float fFraction);
    // The library's pre-solve: hands the contact to the delegate.
    void PreSolve(b2Contact* pContact);

    // Null before Initialize and after Shutdown.
    b2World* GetWorld() const { return m_pWorld; }
    bool IsLiveBody(const Phys::PhysicsBody* pBody) const { return m_LiveIndex.count(pBody) != 0; }
    bool IsQueuedForDestruction(const Phys::PhysicsBody* pBody) const { return m_QueuedIndex.count(pBody) != 0; }
    size_t GetLiveBodyCount() const { return m_LiveBodies.size(); }
    size_t GetCharacterCount() const { return m_Characters.size(); }
    size_t GetJointCount() const { return m_Joints.size(); }

private:
    struct LibraryHooks;

    // Logs and answers false when there is no world or it is in the middle of a step.
    bool CanChangeWorld(const char* szOperation) const;
    bool IsStepping() const;
    // The driver's wrapper behind a body handle (live or a character's), or null.
    Box2DRigidBody* FindBody(const Phys::PhysicsBody* pBody) const;

    void AddLiveBody(Box2DRigidBody* pBody);
    void FlushDestructionQueue();
    void FinishDeferredWork();
    // One world step with the characters' work before and after it.
    void StepOnce(float fStep);
    void RefreshCachedTransforms();
    void OrphanEverything();
    // Contact and ray-cast handles must not outlive the library objects they name.
    void ForgetTransientHandles();

    b2World* m_pWorld;
    std::unique_ptr<LibraryHooks> m_pHooks;
    // Update time not yet stepped (less than a step, or a rounding below 0).
    f64 m_fUnsteppedTime;

    std::list<Box2DRigidBody*> m_LiveBodies;
    std::unordered_map<const Phys::PhysicsBody*, std::list<Box2DRigidBody*>::iterator> m_LiveIndex;
    std::vector<Character*> m_Characters;
    std::vector<Box2DJoint*> m_Joints;
    std::vector<Phys::PhysicsBody*> m_DestructionQueue;
    std::unordered_set<const Phys::PhysicsBody*> m_QueuedIndex;

    // Asked for while the world stepped; done right after the step.
    std::vector<Character*> m_DeferredCharacters;
    std::vector<Box2DJoint*> m_DeferredJoints;
    bool m_bShutdownDeferred;

    // Wrappers whose world is gone, waiting for their owners to destroy them.
    std::unordered_set<const Phys::PhysicsBody*> m_OrphanBodies;
    std::unordered_set<const Phys::Character*> m_OrphanCharacters;
    std::unordered_set<const Phys::PhysicsJoint*> m_OrphanJoints;

    Box2DContact m_PreSolveContact;
    Box2DContact2 m_ContactIterator;
    Box2DRayCast m_RayCastResult;
};

} // namespace Box2d
