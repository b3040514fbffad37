#pragma once
// A box relative to its owner's origin, as the 2D collider and controller
// place it: edges in physics units once scaled. The game uses it as a hit box.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"

namespace Core {

struct PhysicsRect
{
    PhysicsRect() : left(0.0f), bottom(0.0f), right(0.0f), top(0.0f) {}
    PhysicsRect(float fLeft, float fBottom, float fRight, float fTop)
        : left(fLeft), bottom(fBottom), right(fRight), top(fTop)
    {
    }

    // The box of the size whose origin sits at the centre fractions (0.5 = middle,
    // 0 = left or bottom), each edge multiplied by the scale of its axis.
    static PhysicsRect FromAnchor(const Utils::Point<float>& center, const Utils::Dim<float>& size,
                                  const Math::Vector3& scale = Math::Vector3::UNIT_SCALE)
    {
        return PhysicsRect(-scale.x * size.width * center.x, -scale.y * size.height * center.y,
                           scale.x * size.width * (1.0f - center.x), scale.y * size.height * (1.0f - center.y));
    }

    bool operator==(const PhysicsRect& o) const
    {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
    bool operator!=(const PhysicsRect& o) const { return !(*this == o); }

    float left;   // minimum x
    float bottom; // minimum y
    float right;  // maximum x
    float top;    // maximum y
};

} // namespace Core
