#pragma once
// A 2D size of int or float extents (surfaces, render targets, boxes).

namespace Utils {

template <class T> struct Dim
{
    T width;   // horizontal extent
    T height;  // vertical extent

    constexpr Dim() : width(0), height(0) {}
    constexpr Dim(T nWidth, T nHeight) : width(nWidth), height(nHeight) {}

    bool operator==(const Dim& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Dim& o) const { return !(*this == o); }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
};

} // namespace Utils
