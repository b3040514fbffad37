#pragma once
// What a physics device needs to build a walking character.
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Phys {

struct CharacterDesc
{
    CharacterDesc()
        : halfWidth(0.5f), height(1.0f), stepOffset(0.35f), center(0.5f, 0.5f, 0.5f),
          position(Math::Vector3::ZERO), orientation(Math::Quaternion::IDENTITY)
    {
    }

    float halfWidth;              // half the width of the character's box, physics units (the 3D controller passes its radius)
    float height;                 // height of the box, physics units
    float stepOffset;             // highest step the character walks up; the 2D device ignores it
    Math::Vector3 center;         // where the owner's origin sits in the box, fractions of width and height (0.5 = middle); z unused
    Math::Vector3 position;       // physics units
    Math::Quaternion orientation; // only the turn about z is used
};

} // namespace Phys
