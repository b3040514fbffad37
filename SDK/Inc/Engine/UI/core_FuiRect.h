#pragma once
// A user-interface rectangle by its edges; y grows upward, so bottom is the
// smallest y and top the largest.
namespace Core {

struct FuiRect
{
    float left = 0.0f;   // smallest x
    float bottom = 0.0f; // smallest y
    float right = 0.0f;  // largest x
    float top = 0.0f;    // largest y

    constexpr FuiRect() = default;
    constexpr FuiRect(float fLeft, float fBottom, float fRight, float fTop)
        : left(fLeft), bottom(fBottom), right(fRight), top(fTop)
    {
    }

    bool operator==(const FuiRect& o) const
    {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
    bool operator!=(const FuiRect& o) const { return !(*this == o); }
    // Edges count as inside.
    bool contains(float x, float y) const { return left <= x && x <= right && bottom <= y && y <= top; }
};

} // namespace Core
