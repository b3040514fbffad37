#pragma once
// "Vozurur.Arrow": a projectile that flies straight at the velocity its
// shooter gave it until it touches the hero (hurt by its damage, "hit" sound,
// gone) or a wall (surface 1 or 2: "wall" sound, gone). Monsters, pick-ups and
// every other body change nothing. A gone arrow is parked in the projectile
// pool for the next shot of its file (one that cannot be parked goes at the
// end of the frame).
//
// The arrow moves its body itself each frame (a body the step leaves in
// place), so it has no lifetime: it flies until it meets one of the two. Its
// figure (node "all", drawn flying left) is turned to the way it flies, so a
// player reads where each arrow goes. Its
// sounds are named by the first command of the target-less track of its
// object's cutscene sequences "hit" and "wall", which are never played.
#include "Engine/Actor/core_Actor.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Tier0/Math/math_Vector3.h"
#include "Vozurur/Classes/voz_GameClass.h"
#include "Vozurur/Creatures/voz_HeroStrike.h"

namespace Core {
class Node;
}

namespace Vozurur {

class Arrow : public Core::Actor
{
public:
    static constexpr const char* CLASS_NAME = "Vozurur.Arrow";

    // One reference for the caller.
    static Arrow* Create();

    // The first collider's body; ticking from now on when there is one. An
    // arrow without a body never moves (logged).
    void start() override;
    // Flight, then what the body touches.
    void update(float fFrameTime) override;

    // The sound of the sequence of that name: file and pitch of its first
    // target-less command (the file name is the command's own, not a copy: a
    // long one would allocate at every hit). False (nothing set) when the
    // object has no such sequence, track or command, or the command has no
    // "FileName" or "Pitch".
    bool findSound(const Utils::String& sequence, const Utils::String*& fileName, float& fPitch) const;

    static const Utils::String& HitSequence();
    static const Utils::String& WallSequence();

    Phys::RigidBody2D* m_pBody = nullptr;                        // the owner's first collider body; not owned
    Math::Vector3 m_vVelocity = Math::Vector3(0.0f, 0.0f, 0.0f); // physics units per second, set by the shooter
    u32 m_nDamage = 1;                                           // carried to the hero; the shooter sets it

protected:
    Arrow();
    ~Arrow() override = default;

private:
    // Plays the named sound once at volume 1; silent when there is none.
    void playSound(const Utils::String& sequence) const;
    // Out of play: parked, or released at the end of the frame.
    void end();
    // The figure turned to the velocity (once for each new velocity).
    void faceFlight();

    HeroStrike m_Strike;       // the hurt messages, reused once delivered
    Phys::BodySet m_Touching;  // scratch of the contact walk
    Phys::BodySet m_OneHero;   // the hero being hit, as the strike takes a set
    Core::Node* m_pTurn = nullptr;                             // the figure's node "all"; not owned, may be none
    Math::Vector3 m_vFacing = Math::Vector3(0.0f, 0.0f, 0.0f); // the velocity the figure was last turned to
};

class FClass_Arrow : public GameClass<Arrow>
{
};

} // namespace Vozurur
