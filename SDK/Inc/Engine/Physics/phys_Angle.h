#pragma once
// The 2D world turns about z only: orientations cross the device interfaces as
// quaternions and become one angle inside.
#include "Tier0/Math/math_Quaternion.h"

namespace Phys {

// Angle about z in radians: the quaternion's angle times the z of its axis.
inline float AngleFromOrientation(const Math::Quaternion& orientation)
{
    float fAngle = 0.0f;
    Math::Vector3 axis;
    orientation.toAngleAxis(fAngle, axis);
    return fAngle * axis.z;
}

inline Math::Quaternion OrientationFromAngle(float fAngle)
{
    Math::Quaternion orientation;
    orientation.fromAngleAxis(fAngle, Math::Vector3::UNIT_Z);
    return orientation;
}

} // namespace Phys
