#pragma once
// A 2D position of int or float coordinates (cells, pixels, anchors).

namespace Utils {

template <class T> struct Point
{
    T x;  // horizontal coordinate
    T y;  // vertical coordinate

    constexpr Point() : x(0), y(0) {}
    constexpr Point(T nX, T nY) : x(nX), y(nY) {}

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
    Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
};

} // namespace Utils
