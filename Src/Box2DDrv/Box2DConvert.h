#pragma once
// Crossings between the engine's records and the library's.
#include <cmath>

#include <box2d/box2d.h>

#include "Tier0/math_Vector3.h"

namespace Box2d {

class Box2DRigidBody;
class Box2DJoint;

inline b2Vec2 ToB2(const Math::Vector3& v) { return b2Vec2(v.x, v.y); }
inline Math::Vector3 FromB2(const b2Vec2& v) { return Math::Vector3(v.x, v.y, 0.0f); }
inline bool IsFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// x and y only: z never reaches the library.
inline bool IsFinite2(const Math::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Every library body of the driver carries its wrapper as user data.
inline Box2DRigidBody* WrapperOf(b2Body* pBody)
{
    return reinterpret_cast<Box2DRigidBody*>(pBody->GetUserData().pointer);
}
inline Box2DJoint* WrapperOf(b2Joint* pJoint) { return reinterpret_cast<Box2DJoint*>(pJoint->GetUserData().pointer); }

} // namespace Box2d
