#pragma once
// Rectangles of int or float coordinates, in two forms: URect by its edges
// (left, top, right, bottom; top-down pixel areas such as atlas images) and
// Rect by its corner and size (x, y, width, height).
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_Point.h"

namespace Utils {

template <class T> struct URect
{
    T left;    // smallest x
    T top;     // smallest y (rows grow downwards)
    T right;   // x just past the area
    T bottom;  // y just past the area

    constexpr URect() : left(0), top(0), right(0), bottom(0) {}
    constexpr URect(T nLeft, T nTop, T nRight, T nBottom) : left(nLeft), top(nTop), right(nRight), bottom(nBottom) {}

    bool operator==(const URect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const URect& o) const { return !(*this == o); }

    T width() const { return right - left; }
    T height() const { return bottom - top; }
    Dim<T> size() const { return Dim<T>(width(), height()); }
    // All four edges zero: callers read it as "the whole image".
    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool isEmpty() const { return !(right > left) || !(bottom > top); }
    bool contains(const Point<T>& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

template <class T> struct Rect
{
    T x;       // corner with the smallest coordinates
    T y;
    T width;   // extent along x
    T height;  // extent along y

    constexpr Rect() : x(0), y(0), width(0), height(0) {}
    constexpr Rect(T nX, T nY, T nWidth, T nHeight) : x(nX), y(nY), width(nWidth), height(nHeight) {}
    constexpr Rect(const Point<T>& origin, const Dim<T>& size)
        : x(origin.x), y(origin.y), width(size.width), height(size.height)
    {
    }

    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    Point<T> origin() const { return Point<T>(x, y); }
    Dim<T> size() const { return Dim<T>(width, height); }
    T maxX() const { return x + width; }
    T maxY() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(const Point<T>& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool intersects(const Rect& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    URect<T> toURect() const { return URect<T>(x, y, x + width, y + height); }
};

} // namespace Utils
