#pragma once
// What the 2D pipeline asks of a node that bounds the tree it draws (the
// user-interface controls implement it beside their node base): its area on
// screen, outside which its subtree is not drawn, and whether it also cuts its
// subtree to that area with a scissor rectangle. An empty area bounds nothing:
// a node of no size only places what it carries (a list cell's holder), which
// may lie all around it, so its subtree is culled piece by piece instead.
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

    // Whether a node of this area, with its subtree, lies wholly outside the
    // clip rectangle (both in the form above): it has an area, and that area
    // does not overlap the clip strictly.
    static bool IsCulledBy(const Utils::URect<float>& clip, const Utils::URect<float>& area)
    {
        const bool bHasArea = area.right > area.left && area.bottom > area.top;
        const bool bOverlaps =
            clip.right > area.left && clip.left < area.right && clip.bottom > area.top && clip.top < area.bottom;
        return bHasArea && !bOverlaps;
    }
};

} // namespace Core
