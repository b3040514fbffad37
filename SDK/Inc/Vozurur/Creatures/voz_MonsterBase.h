#pragma once
// What the monsters that do not walk share (the archer Vozurur::Archer and
// the fliers Vozurur::FlyMonster1, FlyMonster and FlyMonster2): their row of
// the monster table, the model on "monster", facing left or right (the model
// is drawn facing left; facing right turns "all" half a turn about y), being
// hurt and dying through the shared health, and the aimed shot.
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Tier0/Math/math_Vector3.h"
#include "Vozurur/Creatures/voz_HeroStrike.h"
#include "Vozurur/Creatures/voz_MonsterHealth.h"
#include "Vozurur/Creatures/voz_MonsterParts.h"
#include "Vozurur/Entity/voz_AEntity.h"

namespace Core {
class Collider;
class Entity;
} // namespace Core

namespace Vozurur {

struct MonsterRecord;

class MonsterBase : public AEntity
{
public:
    enum Facing : u32
    {
        FACING_LEFT = 0, // towards negative x, the model as drawn
        FACING_RIGHT = 1,
    };

    static constexpr float HALF_TURN = 3.14159274f;   // radians about y

    // Stores the record (not owned; it outlives the monster) and takes its
    // hit points (column 2). Called before the monster joins its object.
    void setRecord(const MonsterRecord* pRecord);

    // Hurt and death on a hurt message, in every state.
    void onMessage(Core::Actor::AMsg* message) override;

    const MonsterRecord* getRecord() const { return m_pRecord; }
    u32 getHitPoints() const { return m_Health.getHitPoints(); }
    u32 getFacing() const { return m_nFacing; }
    Core::Entity* getModel() const { return m_pModel; }
    const MonsterParts& getParts() const { return m_Parts; }

    // The state names the shooters share.
    static const Utils::String& IdleState();
    static const Utils::String& AttackState();

protected:
    explicit MonsterBase(MonsterHealth::DeathOrder order) : m_DeathOrder(order) {}
    ~MonsterBase() override = default;

    // The class name and the object file, for messages.
    const char* className() const;
    const char* describe() const;
    // False (logged) without a record.
    bool checkRecord();
    // The owner's 2D collider when it has a body; otherwise null, logged (the
    // monster then does nothing).
    Core::Collider* findBodyCollider();
    // The entity on "monster" (a miss reported once).
    void findModel();
    // The model's animation restarted (from the start) or played, when there is a model.
    void restartModel(const Utils::String& name, bool bLoop);
    void playModel(const Utils::String& name, bool bLoop);
    // The centre of the model's world rectangle (z 0); false without a model.
    bool modelCentre(Math::Vector3& centre);
    // The node "all" turned for the facing.
    void face(u32 nFacing);
    // Turns towards the hero when it is on the other side of the owner's node
    // by x; equal x changes nothing. Nothing without a hero.
    void faceHero();
    // One arrow of the record from the point (world units) towards the point
    // 16 world units above the hero's character (AimAboveHero), at the record's arrow speed.
    // Nothing without a hero or a physics device.
    void shootAimed(const Math::Vector3& from);
    // The hero's character in world units and the device's unit scale; false
    // without a hero, a physics device or with a unit scale of 0.
    bool heroInWorld(Math::Vector3& position, float& fUnitScale) const;
    // The touch damage to every hero touching the body (a rigid body or a character).
    template <class Body> void strikeTouching(const Body& body, u32 nDamage)
    {
        m_Touching.clear();
        body.GetTouchingBodies(m_Touching);
        m_Strike.strike(m_Touching, nDamage);
    }

    const MonsterRecord* m_pRecord = nullptr; // not owned
    Core::Entity* m_pModel = nullptr;         // attached to "monster"; not owned
    u32 m_nFacing = FACING_LEFT;
    MonsterHealth m_Health;
    MonsterParts m_Parts;

private:
    Phys::BodySet m_Touching; // scratch of the touch damage
    HeroStrike m_Strike;
    const MonsterHealth::DeathOrder m_DeathOrder;
};

} // namespace Vozurur
