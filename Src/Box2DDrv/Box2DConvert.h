#pragma once
// Crossings between the engine's records and the library's.
#include <cmath>

#include <box2d/box2d.h>

#include "Tier0/Math/math_Vector3.h"

namespace Box2d {

class Box2DRigidBody;
class Box2DJoint;

inline b2Vec2 ToB2(const Math::Vector3& v) { return b2Vec2(v.x, v.y); }
inline Math::Vector3 FromB2(const b2Vec2& v) { return Math::Vector3(v.x, v.y, 0.0f); }
// Coordinates (physics units) past this overflow the library's squared
// distances and stop it on its own checks; they are refused like values that
// are not numbers at all.
constexpr float MAX_COORDINATE = 1.0e6f;
// Masses past these overflow the rotational inertia of the largest shapes, or
// underflow the smallest ones' to nothing.
constexpr float MAX_MASS = 1.0e9f;
constexpr float MIN_MASS = 1.0e-9f;

// False for NaN and infinities too.
inline bool InRange(float f, float fLimit = MAX_COORDINATE) { return std::fabs(f) <= fLimit; }
inline bool InRange(const b2Vec2& v) { return InRange(v.x) && InRange(v.y); }
// x and y only: z never reaches the library.
inline bool InRange(const Math::Vector3& v) { return InRange(v.x) && InRange(v.y); }
// 0 asks for a static body; any other mass needs a size the library can work with.
inline bool IsUsableMass(float fMass) { return fMass == 0.0f || (InRange(fMass, MAX_MASS) && !InRange(fMass, MIN_MASS)); }

// Every library body of the driver carries its wrapper as user data.
inline Box2DRigidBody* WrapperOf(b2Body* pBody)
{
    return reinterpret_cast<Box2DRigidBody*>(pBody->GetUserData().pointer);
}
inline Box2DJoint* WrapperOf(b2Joint* pJoint) { return reinterpret_cast<Box2DJoint*>(pJoint->GetUserData().pointer); }

} // namespace Box2d
