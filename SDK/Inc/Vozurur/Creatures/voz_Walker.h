#pragma once
// What every walking monster shares (Vozurur::RunMonster and the melee walkers
// Vozurur::RunMonster1 to 4): its row of the monster table, its physics
// character and model, the probes that find walls and ledges ahead, turning,
// walking at the record's speed, and being hurt and dying.
//
// The probes work in physics units from the character controller's box shrunk
// by PROBE_INSET a side: a wall ray of PROBE_REACH from the box's lower leading
// corner (blocked by ground whose normal is at most 45 degrees from the ray,
// so slopes up to 45 degrees are walked) and a floor ray of three times
// PROBE_DROP straight down from the same corner (no ground hit: a ledge).
// Ground is surface 1, 2 or 8; characters (surface 0) never block.
//
// The model is drawn facing left; facing right turns the node "all" half a
// turn about y.
#include "Engine/Physics/core_PhysicsRect.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Vozurur/Creatures/voz_HeroStrike.h"
#include "Vozurur/Creatures/voz_MonsterHealth.h"
#include "Vozurur/Creatures/voz_MonsterParts.h"
#include "Vozurur/Entity/voz_AEntity.h"

namespace Phys {
class Character2D;
}

namespace Core {
class Entity;
}

namespace Vozurur {

struct MonsterRecord;

class Walker : public AEntity
{
public:
    enum Direction : u32
    {
        DIRECTION_LEFT = 0, // towards negative x, the model unturned
        DIRECTION_RIGHT = 1,
    };

    static constexpr float PROBE_INSET = 0.046875f; // the controller's box shrunk by this a side
    static constexpr float PROBE_REACH = 0.09375f;  // wall ray length
    static constexpr float PROBE_DROP = 0.09375f;   // a third of the floor ray's length
    static constexpr float WALL_NORMAL = 0.707f;    // |normal x| from which ground is a wall
    static constexpr float DEGREES_TO_RADIANS = 0.017453292f;

    // Stores the record (not owned; it outlives the monster) and takes its
    // hit points (column 2). Called before the walker joins its object.
    virtual void setRecord(const MonsterRecord* pRecord);

    // True while the monster may keep walking that way.
    bool canWalkLeft();
    bool canWalkRight();

    // Hurt and death, whatever the state.
    void onMessage(Core::Actor::AMsg* message) override;

    // "run" period callback: the model's "move", looping.
    void onRunPeriod(bool bEntered);

    const MonsterRecord* getRecord() const { return m_pRecord; }
    u32 getHitPoints() const { return m_Health.getHitPoints(); }
    u32 getDirection() const { return m_nDirection; }
    Phys::Character2D* getCharacter() const { return m_pCharacter; }
    Core::Entity* getModel() const { return m_pModel; }
    const Core::PhysicsRect& getProbeBox() const { return m_ProbeBox; }
    const MonsterParts& getParts() const { return m_Parts; }

protected:
    Walker() = default;
    ~Walker() override = default;

    // The start every walker shares: the controller's character and probe
    // box, ticking, walking left, the model. False (logged, nothing started)
    // without a record or without a character controller that made its character.
    bool startWalking();
    // Faces the direction: the node "all" turned (looked up each time).
    void face(u32 nDirection);
    // One frame of walking: turns at a blocked side, then walks at the
    // record's speed that way, keeping the vertical velocity.
    void walk();
    // The bodies the character touches (a scratch set refilled each call).
    const Phys::BodySet& touchingBodies();
    // The model's animation played (not restarted), when there is a model.
    void playModel(const Utils::String& name, bool bLoop);
    // The record's name for messages: its model file.
    const char* describe() const;

    static const Utils::String& RunState();

    const MonsterRecord* m_pRecord = nullptr; // not owned
    Phys::Character2D* m_pCharacter = nullptr; // the controller's; not owned
    Core::Entity* m_pModel = nullptr;          // attached to "monster"; not owned
    Core::PhysicsRect m_ProbeBox;              // physics units, relative to the character
    float m_fProbeReach = 0.0f;
    float m_fProbeDrop = 0.0f;
    u32 m_nDirection = DIRECTION_LEFT;
    MonsterHealth m_Health;                    // hit points
    MonsterParts m_Parts;
    HeroStrike m_Strike;

private:
    bool canWalk(bool bRight);

    Phys::BodySet m_Touching; // scratch of touchingBodies
};

} // namespace Vozurur
