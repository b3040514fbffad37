#pragma once
// "Vozurur.Archer" (spawn type 1): stands where it was spawned on its
// character, faces the hero, and shoots when the hero comes in range:
//
//   "stay" (column 14, "stay" looping; a living hero at most 240 world units
//   across, less than the model's height above and less than 5 below starts
//   an attack) -> "attack" (one period of column 14 a volley, "attack"
//   restarted each volley, the arrows leaving at column 15; max(1, column 13)
//   volleys) -> "idle" (column 11, "stay" looping) -> "stay".
//
// The kind (column 8) says how it shoots: 301 one arrow straight ahead from
// 10 units before and above its node, 303 one aimed 16 units above the hero,
// 304 five from the model's centre (right, left, up and the two upper
// diagonals, these not normalised); any other kind nothing. Arrows are made
// from column 17 with column 3's damage at column 12's speed. Touching the
// archer hurts the hero by 1 every frame.
#include "Vozurur/Creatures/voz_MonsterBase.h"

namespace Phys {
class Character2D;
}

namespace Vozurur {

class Archer : public MonsterBase
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Archer";

    enum Kind : u32
    {
        KIND_STRAIGHT = 301,
        KIND_AIMED = 303,
        KIND_BURST = 304,
    };

    static constexpr float RANGE_ACROSS = 240.0f; // world units, included
    static constexpr float RANGE_BELOW = -5.0f;   // a hero this far below or more is out of range
    static constexpr float STRAIGHT_OFFSET = 10.0f; // the straight arrow leaves this far before and above the node
    static constexpr u32 TOUCH_DAMAGE = 1;

    // One reference for the caller.
    static Archer* Create();

    // The controller's character, the model, the three states, then "stay".
    // Without a record or a character nothing starts (logged).
    void start() override;
    // Faces the hero, then hurts the hero touching it.
    void update(float fFrameTime) override;

    void onIdlePeriod(bool bEntered);
    void onIdleTick(float fFrameTime);
    void onAttackPeriod(bool bEntered);
    void onAttackTick(float fFrameTime);
    void onStayPeriod(bool bEntered);
    void onStayTick(float fFrameTime);
    // The volley's arrows, by kind.
    void shoot();

    Phys::Character2D* getCharacter() const { return m_pCharacter; }
    i32 getAttackCount() const { return m_nAttackCount; }
    static const Utils::String& StayState();

protected:
    Archer();
    ~Archer() override = default;

private:
    // The hero is alive and in range.
    bool heroInRange();

    Phys::Character2D* m_pCharacter = nullptr; // the controller's; not owned
    i32 m_nAttackCount = 0;                    // volleys begun in this attack
};

class FClass_Archer : public GameClass<Archer>
{
};

} // namespace Vozurur
