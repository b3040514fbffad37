#pragma once
// Making the projectiles that monsters and bosses throw. Every projectile
// object is named "~-<n>" with the game's one projectile counter, raised
// before each use (the first of a run is "~-1"; never reset), taken from the
// layer's parked projectiles of its file (ParkedObjects) or made from its
// object file, placed (world units), attached to the object layer (layer 1)
// of the current scene's map, initialised, and its actors started at once,
// so an arrow has found its body before the shooter sets its damage and
// velocity.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_String.h"

namespace Core {
class GameObject;
}

namespace Vozurur {

class Arrow;

// Raised by one before each projectile is named.
extern u32 g_nProjectileCounter;

// The projectile object made and started at the position; null (logged) when
// the current scene has no stage or the file makes no object. The counter is
// raised either way.
Core::GameObject* SpawnProjectile(const Utils::String& fileName, const Math::Vector3& position);

// A projectile whose "Vozurur.Arrow" then gets the damage and the velocity
// (physics units a second). An object without an arrow is no shot: it goes at
// the end of the frame (logged) and null is answered, as when nothing was made.
Arrow* ShootArrow(const Utils::String& fileName, const Math::Vector3& position, u32 nDamage,
                  const Math::Vector3& velocity);

// The aim of a shot from a point (world units) at 16 world units above the
// hero's feet (physics units): of length 1, unless the two points meet.
Math::Vector3 AimAboveHero(const Math::Vector3& from, const Math::Vector3& heroFeet, float fUnitScale);

} // namespace Vozurur
