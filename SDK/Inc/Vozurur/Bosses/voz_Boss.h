#pragma once
// What the seven bosses share: the table of the boss (its rows as records),
// the start, facing, the wall and edge probes, the hero-in-reach test, the
// damage the boss deals (touch, melee colliders), taking the hero's hits with
// the stage display's bar "bossblood", death in two steps and the record of
// the first win, waypoints and projectiles. Each boss class (Vozurur::Boss1
// ...) gives its traits, files its states and adds its own behaviour.
//
// Start, in order: the body component (none: the boss stays inert), the
// table of the difficulty ("data/" or "data-nm/"), the probe box, ticking,
// facing left, the figure "boss", the melee colliders, the states, the first
// state, hit points from row 0, the stage display's bar full. A table that is
// missing, has fewer rows than the boss reads or fewer than 21 columns is
// logged with its name and the boss stays inert too.
//
// Death: "dead", the object's "dead" sequence, whose end releases the object
// and spawns drops, the death effect and experience; 2 s later the music
// turns to "save.mp3" (when music is on) and the gem appears. That last step
// runs from a callback that holds nothing of the boss, which is gone by then.
#include <vector>

#include "Engine/Physics/core_PhysicsRect.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Tier0/Math/math_Vector2.h"
#include "Vozurur/Bosses/voz_BossRecord.h"
#include "Vozurur/Creatures/voz_HeroStrike.h"
#include "Vozurur/Entity/voz_AEntity.h"

namespace Phys {
class Character2D;
}

namespace Core {
class Entity;
class GameObject;
class Node;
class ProgressTimer;
} // namespace Core

namespace Utils {
class CFuncPtrWrapper;
}

namespace Vozurur {

class Arrow;

// How one boss fits the shared frame.
struct BossTraits
{
    enum BodyKind : u8
    {
        BODY_CHARACTER, // "Core.CharacterController2D"
        BODY_COLLIDER,  // "Core.Collider2D"
    };

    u32 m_nNumber = 1;                      // 1 to 7: tables "bossN", analytics "bossN"
    BodyKind m_Body = BODY_CHARACTER;
    u32 m_nRows = 1;                        // rows of the table the states read
    bool m_bProbes = false;                 // probe box and reach from the controller's box
    bool m_bSetsFirstWin = true;            // the level table's first-boss-win flag on a first win
    bool m_bRawSpeed = false;               // column 12 kept unscaled
    const char* m_LeftCollider = nullptr;   // node of the melee collider towards negative x
    const char* m_RightCollider = nullptr;  // ... towards positive x

    // A boss on a character controller striking through "attackL"/"attackR".
    static BossTraits Melee(u32 nNumber, u32 nRows, bool bProbes)
    {
        BossTraits traits;
        traits.m_nNumber = nNumber;
        traits.m_Body = BODY_CHARACTER;
        traits.m_nRows = nRows;
        traits.m_bProbes = bProbes;
        traits.m_LeftCollider = "attackL";
        traits.m_RightCollider = "attackR";
        return traits;
    }
};

class Boss : public AEntity
{
public:
    enum Facing : u32
    {
        FACING_LEFT = 0,  // towards negative x, the figure unturned
        FACING_RIGHT = 1, // "all" half a turn about y
    };

    static constexpr float REACH_UNIT = 16.0f;   // a reach column counts in these scene units
    static constexpr float REACH_BELOW = -5.0f;  // a hero this far below (scene units) is out of reach
    static constexpr float GEM_DELAY = 2.0f;     // seconds from the end of "dead" to the gem
    static constexpr i32 ANY_TRIGGER = -1;       // a trigger id that is always added
    static constexpr float FULL_BAR = 100.0f;

    static const Utils::String& DeadState();

    // The shared steps, then the boss's own states.
    void start() override;
    // A hurt message: hit, or death with the record of the win.
    void onMessage(Core::Actor::AMsg* message) override;

    // The end of the "dead" sequence: the object released, drops, the death
    // effect, experience, the gem step in 2 s.
    u64 onDeadSequenceEnd(u64, u64, u64);

    // The wall and edge probe of a side: false when a wall is near or no
    // ground is below ahead (the boss must not go on that way).
    bool probeLeft();
    bool probeRight();
    bool probeFacing() { return m_nFacing == FACING_RIGHT ? probeRight() : probeLeft(); }

    // The hero's character is within |dy| < half the figure's height,
    // dy > -5 and |dx| <= fRange x 16 (scene units); false without a hero.
    bool heroInReach(float fRange);
    // The hero character's position (physics units); false without a hero.
    bool getHeroPosition(Math::Vector3& position) const;

    const std::vector<BossRecord*>& getRecords() const { return m_records; }
    // The row's record, or null past the rows read.
    const BossRecord* getRecord(u32 nRow) const { return nRow < m_records.size() ? m_records[nRow] : nullptr; }
    u32 getHP() const { return m_nHP; }
    u32 getFacing() const { return m_nFacing; }
    Phys::Character2D* getCharacter() const { return m_pCharacter; }
    Phys::RigidBody2D* getRigidBody() const { return m_pRigidBody; }
    Core::Entity* getSkin() const { return m_pSkin; }
    const Core::PhysicsRect& getProbeBox() const { return m_rcProbe; }
    const Math::Vector2& getProbeReach() const { return m_vProbeReach; }
    const BossTraits& getTraits() const { return m_Traits; }

    // The settings key of the boss's stage: "s" chapter "6".
    Utils::String getStageKey() const;

protected:
    explicit Boss(const BossTraits& traits);
    // The records and their strings go with the boss.
    ~Boss() override;

    // Files the states (the records are there) and answers the first state.
    virtual const Utils::String& buildStates() = 0;
    // The death callback, bound to the boss's own class.
    virtual Utils::CFuncPtrWrapper* makeDeathCallback() = 0;
    // States in which the body does not hurt by touch ("dead" for every boss).
    virtual bool isTouchHarmless() const;
    // States in which hits are ignored (none by default).
    virtual bool ignoresHits() const { return false; }

    void faceLeft() { face(FACING_LEFT); }
    void faceRight() { face(FACING_RIGHT); }
    void face(u32 nFacing);

    // The body's position and velocity, physics units.
    Math::Vector3 bodyPosition() const;
    Math::Vector3 bodyVelocity() const;
    void setBodyVelocity(const Math::Vector3& velocity);
    // The figure's animation played (left alone when it runs), or restarted.
    void playSkin(const Utils::String& name, bool bLoop);
    void restartSkin(const Utils::String& name, bool bLoop);

    // Per-frame shares of update: touch damage through the body outside the
    // harmless states, and the melee colliders moved to their nodes.
    void touchDamage();
    void moveColliders();
    // One hit to the hero among the bodies touching the collider; answers the hits sent.
    u32 meleeHit(Phys::RigidBody2D* collider);
    // The collider towards the facing side.
    Phys::RigidBody2D* facingCollider() const { return m_nFacing == FACING_RIGHT ? m_pAttackR : m_pAttackL; }

    // A projectile "~-<n>" of the row's object file (column 7) on layer 1 at
    // the position (scene units), its arrow given the first row's damage and
    // the velocity (physics units a second); null when none was made. A row
    // whose shot failed (logged) is not tried again.
    Arrow* shoot(u32 nRow, const Math::Vector3& position, const Math::Vector3& velocity);

    // A waypoint of the level: the node's own position (scene units) under
    // layer 1's root of the current scene's map; false when there is none.
    bool findWaypoint(const Utils::String& name, Math::Vector3& position) const;

    // The elapsed time of the current state reached its duration.
    bool stateTimeIsUp() const;

    // True the first time this boss meets the fault (a bit of the boss's own
    // numbering below FAULT_PERIODS): the caller logs it then and only then.
    bool firstReport(u32 nFault);
    static constexpr u32 FAULT_PERIODS = 31;
    // The boss's own checks once its records are read, before anything else
    // of the start; false leaves the boss inert (the boss logs why).
    virtual bool canStart() { return true; }
    // Called once the win was recorded and the settings saved.
    virtual void onWinRecorded() {}

    Core::GameObject* object() const;
    // The physics device's unit scale (physics units a world unit); 0 without a device.
    static float unitScale();
    // The hero's node, or null without a hero.
    static Core::Node* heroNode();
    // Turns towards the hero when its node lies on the other side of the
    // owner's node by x; equal x changes nothing.
    void turnToHero();
    // One frame of a move driven by position alone: the body and the owner's
    // node placed the velocity (physics units a second) x frame time further.
    void moveBy(const Math::Vector3& velocity, float fFrameTime);
    // The centre of the figure's world rectangle (world units, z 0); the
    // owner's position without a figure.
    Math::Vector3 skinCentre() const;
    // A shot's velocity from the point (world units) towards 16 world units
    // above the hero, at the speed; zero without a hero.
    Math::Vector3 aimAtHero(const Math::Vector3& from, float fSpeed) const;

    // Shares of taking a hit and of death for a boss with rules of its own:
    // the hit sound and the "hit" sequence; the bar; "dead" with its sequence
    // calling the handler at its end (at the end of the frame, when the object
    // has none; the handler is taken either way); the first win; the gem step
    // 2 s ahead.
    void playHitEffects();
    void setBar(float fPercent);
    // The hit points left as a percentage of the first row's (0 without records).
    float healthPercent() const;
    // Per-frame share of update: the stage display's bar given the value the
    // bosses last set, when a display opened again shows another.
    void keepBar();
    // The bar's value, or -1 without a bar.
    float getBar() const;
    void startDeadSequence(Utils::CFuncPtrWrapper* handler);
    void recordWin();
    static void scheduleGemStep();
    // A count of periods from the table, truncated; below 1 (which would
    // never run out) it counts as one, logged once a boss with what it counts.
    i32 periodCount(float fCount, const char* what);

    std::vector<BossRecord*> m_records;       // one per table row, owned
    Phys::Character2D* m_pCharacter = nullptr; // the body of a controller boss; not owned
    Phys::RigidBody2D* m_pRigidBody = nullptr; // the body of a collider boss; not owned
    Core::Entity* m_pSkin = nullptr;           // attached to "boss"; not owned
    Core::PhysicsRect m_rcProbe;               // physics units, relative to the body
    Math::Vector2 m_vProbeReach = Math::Vector2(0.0f, 0.0f);
    u32 m_nFacing = FACING_LEFT;
    u32 m_nHP = 0;
    Phys::RigidBody2D* m_pAttackL = nullptr;   // melee collider bodies; not owned
    Phys::RigidBody2D* m_pAttackR = nullptr;

private:
    bool loadRecords();
    bool findBody();
    Phys::RigidBody2D* findCollider(const char* nodeName);
    bool probe(bool bRight);
    void takeHit(u32 nDamage);
    void die();
    Core::ProgressTimer* findBar() const;

    BossTraits m_Traits;
    HeroStrike m_Strike;                        // the boss's hurt messages, kept for reuse
    Phys::BodySet m_Touching;                   // scratch of the damage passes
    u32 m_nReported = 0;                        // faults logged, one bit each
    u32 m_nFailedShots = 0;                     // rows whose shot failed once: not tried again

    static float s_fBarShown;                   // the bar's value as the bosses last set it (the twins share it)
};

} // namespace Vozurur
