#pragma once
// Two-component float vector (2D points, texture coordinates, sizes).
#include <cmath>
#include <cstddef>

#include "Tier0/Math/math_Math.h"
#include "Tier0/Utils/util_Debug.h"

namespace Math {

class Vector2
{
public:
    float x, y;

    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float fX, float fY) : x(fX), y(fY) {}
    constexpr explicit Vector2(float fScalar) : x(fScalar), y(fScalar) {}

    float operator[](size_t i) const { return ptr()[ENGINE_ASSERT(i < 2) ? i : 1]; }
    float& operator[](size_t i) { return ptr()[ENGINE_ASSERT(i < 2) ? i : 1]; }
    float* ptr() { return &x; }
    const float* ptr() const { return &x; }

    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return !(*this == v); }

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator*(const Vector2& v) const { return Vector2(x * v.x, y * v.y); }
    Vector2 operator/(const Vector2& v) const { return Vector2(x / v.x, y / v.y); }
    Vector2 operator*(float f) const { return Vector2(x * f, y * f); }
    // Division by zero is refused: the vector comes back unchanged.
    Vector2 operator/(float fScalar) const
    {
        if (!ENGINE_ASSERT(fScalar != 0.0))
            return *this;
        const float fInv = 1.0f / fScalar;
        return Vector2(x * fInv, y * fInv);
    }
    Vector2 operator-() const { return Vector2(-x, -y); }
    friend Vector2 operator*(float f, const Vector2& v) { return Vector2(f * v.x, f * v.y); }

    Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    Vector2& operator*=(const Vector2& v) { x *= v.x; y *= v.y; return *this; }
    Vector2& operator*=(float f) { x *= f; y *= f; return *this; }
    Vector2& operator/=(float fScalar) { return *this = *this / fScalar; }

    float length() const { return std::sqrt(x * x + y * y); }
    float squaredLength() const { return x * x + y * y; }
    float distance(const Vector2& v) const { return (*this - v).length(); }
    float squaredDistance(const Vector2& v) const { return (*this - v).squaredLength(); }
    float dotProduct(const Vector2& v) const { return x * v.x + y * v.y; }
    // z of the 3D cross product of (x, y, 0) and (v.x, v.y, 0).
    float crossProduct(const Vector2& v) const { return x * v.y - y * v.x; }

    // Scales to unit length and returns the previous length; a vector of length
    // at most 1e-8 is left unchanged.
    float normalise()
    {
        const float fLength = length();
        if (fLength > ZERO_LENGTH) {
            const float fInv = 1.0f / fLength;
            x *= fInv;
            y *= fInv;
        }
        return fLength;
    }
    Vector2 normalisedCopy() const { Vector2 v(*this); v.normalise(); return v; }
    // The vector turned a quarter turn counter-clockwise.
    Vector2 perpendicular() const { return Vector2(-y, x); }
    Vector2 midPoint(const Vector2& v) const { return Vector2((x + v.x) * 0.5f, (y + v.y) * 0.5f); }
    void makeFloor(const Vector2& v) { if (v.x < x) x = v.x; if (v.y < y) y = v.y; }
    void makeCeil(const Vector2& v) { if (v.x > x) x = v.x; if (v.y > y) y = v.y; }
    bool isZeroLength() const { return squaredLength() < ZERO_LENGTH * ZERO_LENGTH; }

    static const Vector2 ZERO;
    static const Vector2 UNIT_X;
    static const Vector2 UNIT_Y;
    static const Vector2 UNIT_SCALE;
};

inline constexpr Vector2 Vector2::ZERO(0.0f, 0.0f);
inline constexpr Vector2 Vector2::UNIT_X(1.0f, 0.0f);
inline constexpr Vector2 Vector2::UNIT_Y(0.0f, 1.0f);
inline constexpr Vector2 Vector2::UNIT_SCALE(1.0f, 1.0f);

} // namespace Math
