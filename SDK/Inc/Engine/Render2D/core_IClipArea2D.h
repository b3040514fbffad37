#pragma once
// What the 2D pipeline asks of a node that bounds the tree it draws (the
// user-interface controls implement it beside their node base): its area on
// screen, outside which its subtree is not drawn, and whether it also cuts its
// subtree to that area with a scissor rectangle.
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Rect.h"

namespace Core {

class IClipArea2D
{
public:
    virtual ~IClipArea2D() = default;

    // The area in view pixels, as an entity's world rectangle: left and right
    // are the smallest and largest x, top and bottom the smallest and largest y.
    virtual Utils::URect<float> GetClipArea() const = 0;
    virtual bool IsClipping() const = 0;
    // The area as fractions of a view of that size in pixels, in the same
    // form: the scissor rectangle of a clipping node.
    virtual Utils::URect<float> GetScissorArea(const Utils::Dim<int>& viewSize) const = 0;
};

} // namespace Core
