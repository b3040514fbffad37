#pragma once
// "Vozurur.FlyMonster1" (spawn type 3): the flying shooter. Hovers where it
// was placed (a 2D collider it never moves), faces the hero, and hurts the
// hero touching it by 1 every frame:
//
//   "idle" (column 11, "stay" looping; at its end a living hero within 160
//   world units of the model's centre starts an attack) -> "attack" ("attack"
//   restarted and one arrow aimed 16 units above the hero on entering and
//   every column 14 seconds; it lasts (column 13 - 1) x column 14 + half of
//   column 14, so column 13 arrows in all) -> "idle".
//
// Its arrows are made from column 17 with column 3's damage at column 12's speed.
#include "Vozurur/Creatures/voz_MonsterBase.h"

namespace Vozurur {

class FlyMonster1 : public MonsterBase
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.FlyMonster1";
    static constexpr float SIGHT_SQUARED = 25600.0f; // 160 world units, included
    static constexpr u32 TOUCH_DAMAGE = 1;

    // One reference for the caller.
    static FlyMonster1* Create();

    // The collider's body, the model, the two states, then "idle". Without a
    // record or a 2D collider's body nothing starts (logged).
    void start() override;
    // Touch damage, then facing the hero.
    void update(float fFrameTime) override;

    void onIdlePeriod(bool bEntered);
    void onIdleTick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    // One aimed arrow from the model's centre.
    void shoot();

    Phys::RigidBody2D* getBody() const { return m_pBody; }
    float getShotTimer() const { return m_fShotTimer; }


protected:
    FlyMonster1();
    ~FlyMonster1() override = default;

private:
    Phys::RigidBody2D* m_pBody = nullptr; // the collider's; not owned
    float m_fShotTimer = 0.0f;            // seconds since the last shot of the attack
};

class FClass_FlyMonster1 : public GameClass<FlyMonster1>
{
};

} // namespace Vozurur
