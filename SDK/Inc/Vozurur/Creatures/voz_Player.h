#pragma once
// "Vozurur.Player": the hero the player steers through a stage or the town.
// It moves and swings by the keyboard and the on-screen pad, keeps the camera
// on itself, takes damage from monsters and hazards, dies and is revived,
// picks things up, goes through doors and takes the boss gem. While it lives
// the game mode's player points to it.
#include <vector>

#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Utils/util_Callback.h"
#include "Vozurur/Entity/voz_AEntity.h"

namespace Core {
class Animation;
class Entity;
class Node;
class Sprite;
class Trigger;
} // namespace Core

namespace Phys {
class Character2D;
}

namespace Vozurur {

class HeroData;
struct ThingRecord;
class Item;

class Player : public AEntity, public Base::EventListener
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Player";

    // Engine key codes of the keyboard controls.
    enum Key : u32
    {
        KEY_LEFT = 30,   // A
        KEY_RIGHT = 32,  // D
        KEY_ATTACK = 36, // J
        KEY_JUMP = 57,   // space bar
    };

    // Surface types of the bodies the hero gives a meaning to.
    enum Surface : u32
    {
        SURFACE_SHOP_DOOR = 3,
        SURFACE_HEAL_DOOR = 4,
        SURFACE_EXIT_DOOR = 5,
        SURFACE_HAZARD = 7,
        SURFACE_HIDDEN_ROOM = 8,
        SURFACE_SLOW = 9,
    };

    static constexpr float WALK_SPEED = 2.0f;             // physics units per second
    static constexpr float GROUND_SWING_STILL = 0.1f;     // seconds of a ground swing without moving
    static constexpr float GROUND_SWING_FACTOR = 0.35f;
    static constexpr float SLOW_GROUND_FACTOR = 0.33f;    // per touching slow body
    static constexpr float ATTACK_JUMP_FACTOR = 1.3f;
    static constexpr f64 COMBO_WINDOW = 1.5;              // seconds between swings of one combo
    static constexpr float HIT_PROTECTION = 1.0f;         // seconds
    static constexpr float REVIVE_PROTECTION = 2.0f;      // seconds
    static constexpr float VICTORY_STEP = 2.0f;           // seconds, twice from the gem to the stage's end
    static constexpr float DOOR_REACH_X = 48.0f;          // world units
    static constexpr i32 DOOR_REACH_Y = 35;               // world units, truncated

    // One reference for the caller.
    static Player* Create();

    // The pad's buttons: a swing unless locked; a jump unless locked, jumping or in the air.
    void attack();
    void jump();
    // Back from death where the hero lies: idle, unlocked, protected for 2 s.
    void revive();
    // Swing animations and the "attack" state at the hero data's weapon speed.
    void applyWeaponSpeed();
    // The level-up effect over the hero.
    void showLevelUp();
    // The effect file shown over the hero when it picks the thing up; empty for none.
    static const Utils::String& PickUpEffectOf(const ThingRecord& record);
    // The level-up effect's file.
    static const Utils::String& LevelUpEffect();
    // One effect over the hero made for every file (a file twice: two), as
    // showing it makes one, and parked under the effect node for the next
    // effect of its file, so a first pick-up asks for no memory.
    void stockEffects(const std::vector<Utils::String>& files);

    void onMessage(Core::Actor::AMsg* message) override;
    void start() override;
    void update(float fFrameTime) override;
    void OnEvent(Base::EventArgs* args) override;

    bool isLocked() const { return m_bLocked != 0; }
    void setLocked(bool bLocked) { m_bLocked = bLocked ? 1 : 0; }
    bool isVulnerable() const { return m_bVulnerable != 0; }
    bool isEnteringDoor() const { return m_bEnteringDoor != 0; }
    u32 getFacing() const { return m_nFacing; }
    u32 getComboCount() const { return m_nComboCount; }
    bool isDoorOpened() const { return m_bDoorOpened != 0; }
    Core::Node* getShakeNode() const { return m_pShakeNode; }
    // Camera rectangle from the map's markers: left, bottom, right, top.
    float getCameraLeft() const { return m_fCameraLeft; }
    float getCameraBottom() const { return m_fCameraBottom; }
    float getCameraRight() const { return m_fCameraRight; }
    float getCameraTop() const { return m_fCameraTop; }
    bool hasCameraBounds() const { return m_bCameraBounded; }

    float m_fJumpHoldTime = 0.0f;              // seconds the held jump keeps full speed
    Phys::Character2D* m_pCharacter = nullptr; // of the owner's character controller; not owned
    HeroData* m_pHeroData = nullptr;
    f64 m_fJumpTimer = 0.0;                    // seconds since the jump started
    float m_fJumpSpeed = 0.0f;                 // physics units per second
    Core::Entity* m_pBody = nullptr;           // on node "hero"; not owned
    Core::Sprite* m_pWeapon = nullptr;         // on node "weapon"; not owned

protected:
    Player();
    // Clears the game mode's player only when it is this hero.
    ~Player() override;

private:
    // Ties the completion handlers and triggers the hero hands out to its
    // life: once the hero is gone they do nothing.
    class Life;
    class Call;
    typedef void (Player::*Method)(u64 nUserValue);
    Utils::CFuncPtrWrapper* makeCall(Method method, u64 nUserValue = 0);

    // ---- state callbacks ----
    void onIdlePeriod(bool bEntered);
    void onIdleTick(float fFrameTime);
    void onRunPeriod(bool bEntered);
    void onRunTick(float fFrameTime);
    void onJumpPeriod(bool bEntered);
    void onJumpTick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    void onAttackHit();
    void onContact(Phys::PhysicsBody* body, void* pUserData, bool bEnded);

    // ---- completion handlers and triggers ----
    void onIndoorDone(u64);
    void onProtectionEnd(u64);
    void onEffectDone(u64 nNode);
    void onVictoryDelay(u64);
    void onFinishDelay(u64);

    // ---- steps of the frame ----
    void followCamera();
    // The highest y the hero's figure (body and weapon) reaches, at least fFeet.
    float figureTop(float fFeet) const;
    void updateMovement();
    void openStageDoor();
    void pickUpAndHurt();
    void pickUp(Item* item);
    void takeGem(Item* gem);
    void updateHiddenRoom(bool bHidden);
    void startJump();
    void die();

    // ---- helpers ----
    bool isHeld(u32 nKey, bool bPadFlag) const;
    bool isLeftHeld() const;
    bool isRightHeld() const;
    bool isJumpHeld() const;
    bool isAttackHeld() const;
    bool isInputEnabled() const;
    bool isInAir() const;
    void faceRight(bool bRight);
    void playBoth(const char* bodyAnim, const char* weaponAnim, bool bLoop);
    void restartBoth(const char* bodyAnim, const char* weaponAnim, bool bLoop);
    void playSequence(const char* name);
    void protectFor(float fSeconds);
    void showEffect(const Utils::String& fileName);
    // A new effect of the file on a node under the effects, not playing, its end
    // parking it; null (logged) when the file does not load.
    Core::Node* makeEffect(Core::Node& effects, const Utils::String& fileName);
    void setWeaponFile();
    void readCameraMarkers();
    Core::Node* findNode(const char* name) const;
    // One "not found" line per missing part, then silence.
    void reportMissing(u32 nBit, const char* what);

    u32 m_nFacing = 1;                            // 1 right, 0 left
    Phys::RigidBody2D* m_pAttackLeft = nullptr;   // of the collider on "attackL"; not owned
    Phys::RigidBody2D* m_pAttackRight = nullptr;  // of the collider on "attackR"; not owned
    Core::Node* m_pShakeNode = nullptr;           // owned: one reference
    // Kept from their first use and run again, so a hit makes nothing: one reference each.
    Core::Animation* m_pProtection = nullptr;     // the delay after which the hero is vulnerable again
    Core::Animation* m_pCriticalShake = nullptr;  // the view's shake of a critical swing
    f64 m_fLastSwingTime = 0.0;                   // root's absolute time of the last swing
    u32 m_nComboCount = 0;                        // 1, 2, 3 (the finisher), then 0
    u8 m_bDoorOpened = 0;
    u8 m_bVulnerable = 0;
    u8 m_bLocked = 0;
    u8 m_bEnteringDoor = 0;
    u32 m_nEffectCounter = 0;                     // numbers the "zbreak%d" effects
    float m_fCameraLeft = 0.0f;
    float m_fCameraBottom = 0.0f;
    float m_fCameraRight = 0.0f;
    float m_fCameraTop = 0.0f;
    bool m_bCameraBounded = false;                // both camera markers were found

    Life* m_pLife = nullptr;                      // one reference
    Core::Trigger* m_pVictoryTrigger = nullptr;   // pending victory step; not owned
    Utils::CFuncPtrWrapper* m_pVictoryCall = nullptr; // its callback, one reference kept to see it fire
    u32 m_nMissingReported = 0;                   // bits of reportMissing
    Phys::BodySet m_Touching;                     // scratch of the per-frame walks, storage kept
    Phys::BodySet m_SwingBodies;                  // scratch of the swing and its hit, storage kept
};

class FClass_Player : public GameClass<Player>
{
};

} // namespace Vozurur
