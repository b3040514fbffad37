#pragma once
// The attack cycle the four melee walkers (Vozurur::RunMonster1 to 4) share.
// They walk as Vozurur::RunMonster does and watch for the hero: a living hero
// within half the model's height above or 5 world units below, and within
// column 10 x 16 world units across, in front of them (in nightmare
// difficulty also behind them: they turn first) starts the cycle
//
//   "run" (1 s, "move" looping) -> "beforeattack" (column 11, "atc" once,
//   standing) -> "attack" (column 13, lunging at column 12 towards the facing
//   side with no vertical speed; a wall or ledge stops the lunge, never turns
//   the walker) -> "stay" (column 14, "stay" looping, standing) -> "run".
//
// Touching the walker hurts the hero by 1, or by the strike damage (column 3)
// during "attack"; the strike boxes on the nodes "attackL" and "attackR"
// follow their nodes every frame and hit as each class decides. A hurt walker
// keeps its state; messages are handled in every state.
#include "Vozurur/Creatures/voz_Walker.h"

namespace Vozurur {

class MeleeWalker : public Walker
{
public:
    static constexpr float RUN_PERIOD = 1.0f;
    static constexpr float SIGHT_UNIT = 16.0f;   // column 10 counts in these world units
    static constexpr float SIGHT_BELOW = -5.0f;  // a hero lower than this (world units) is not seen
    static constexpr u32 TOUCH_DAMAGE = 1;       // touching outside an attack

    // Hit points (column 2) and strike damage (column 3).
    void setRecord(const MonsterRecord* pRecord) override;

    // The walker's start, the strike boxes, the four states, then "run".
    void start() override;

    void onRunTick(float fFrameTime);
    void onBeforeAttackPeriod(bool bEntered);
    void onBeforeAttackTick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);

    u32 getDamage() const { return m_nDamage; }
    Phys::RigidBody2D* getLeftStrikeBody() const { return m_pAttackLeft; }
    Phys::RigidBody2D* getRightStrikeBody() const { return m_pAttackRight; }

    static const Utils::String& BeforeAttackState();
    static const Utils::String& AttackState();
    static const Utils::String& StayState();

protected:
    MeleeWalker() = default;
    ~MeleeWalker() override = default;

    // What each class adds once its states are built (a timed strike).
    virtual void onStatesBuilt() {}
    // The wind-up is over: "attack".
    virtual void beginAttack();
    // The model's strike: "attack" restarted, once.
    virtual void playAttack();
    // The attack has run its duration: "stay".
    virtual void endAttack();

    // The hero in reach starts the cycle (turning first in nightmare difficulty).
    void checkHero();
    // Strike damage inside "attack", else the touch damage, to the touching hero.
    void bodyPass();
    // During "attack", the strike damage to the hero touching the box.
    void strikePass(Phys::RigidBody2D* strikeBody);
    // The strike body on the facing side: of the two boxes, the one further
    // right when facing right, else the one further left.
    Phys::RigidBody2D* facingStrikeBody();
    // The strike boxes put where their nodes are, in physics units.
    void moveStrikeBodies();
    void stand();

    u32 m_nDamage = 0;
    Phys::RigidBody2D* m_pAttackLeft = nullptr;  // the collider's body on "attackL"; not owned
    Phys::RigidBody2D* m_pAttackRight = nullptr; // the same on "attackR"

private:
    Phys::RigidBody2D* findStrikeBody(MonsterParts::Part part);

    Phys::BodySet m_StruckBodies; // scratch of the strike passes
};

} // namespace Vozurur
