#pragma once
// What the two flying movers share (Vozurur::FlyMonster, Vozurur::FlyMonster2):
// a box collider whose body they place themselves every frame, flying left
// and right at the record's speed (column 9 x 0.25, physics units a second)
// over gaps and ledges, turning only at walls, and hurting the hero they touch
// by column 3 every frame. The swaying mover also rises and sinks by the same
// step between its home height +- half of column 10, rising first.
//
// A wall is found by one ray a frame on the side the mover flies to: from the
// middle of that side of the collider's box shrunk by a tenth, a fifth of the
// box's width long, so it reaches a tenth of the width beyond the outline;
// only bodies of surface 1 or 2 block it. A mover whose collider is not a box
// hurts by touch but never moves (logged), as one under a unit scale of 0.
#include "Engine/Physics/core_PhysicsRect.h"
#include "Vozurur/Creatures/voz_MonsterBase.h"

namespace Vozurur {

class FlyingMover : public MonsterBase
{
public:
    enum Sway : u32
    {
        SWAY_RISING = 2,
        SWAY_SINKING = 3,
    };

    // The collider's body and box, the probes, the model's "move" looping.
    void start() override;
    // Touch damage, then turning and moving.
    void update(float fFrameTime) override;

    // True while the way on that side is free of walls.
    bool canFlyLeft();
    bool canFlyRight();

    Phys::RigidBody2D* getBody() const { return m_pBody; }
    const Core::PhysicsRect& getProbeBox() const { return m_ProbeBox; }
    float getProbeReach() const { return m_fProbeReach; }
    u32 getSway() const { return m_nSway; }
    float getHomeY() const { return m_fHomeY; }

protected:
    explicit FlyingMover(bool bSways) : MonsterBase(MonsterHealth::EXPERIENCE_FIRST), m_bSways(bSways) {}
    ~FlyingMover() override = default;

private:
    bool canFly(bool bRight);
    void move(float fFrameTime);

    Phys::RigidBody2D* m_pBody = nullptr; // the collider's; not owned
    Core::PhysicsRect m_ProbeBox;         // physics units, relative to the body
    float m_fProbeReach = 0.0f;
    bool m_bMoves = false;                // a box was found
    bool m_bScaleReported = false;        // a unit scale of 0 was logged
    u32 m_nSway = SWAY_RISING;
    float m_fHomeY = 0.0f;                // physics units
    const bool m_bSways;
};

} // namespace Vozurur
