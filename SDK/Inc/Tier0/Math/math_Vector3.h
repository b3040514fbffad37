#pragma once
// Three-component float vector: positions, directions, scales.
#include <cmath>
#include <cstddef>

#include "Tier0/Math/math_Math.h"
#include "Tier0/Utils/util_Debug.h"

namespace Math {

class Quaternion;

class Vector3
{
public:
    float x, y, z;

    constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}
    constexpr explicit Vector3(float fScalar) : x(fScalar), y(fScalar), z(fScalar) {}
    constexpr explicit Vector3(const float afCoords[3]) : x(afCoords[0]), y(afCoords[1]), z(afCoords[2]) {}

    float operator[](size_t i) const { return ptr()[ENGINE_ASSERT(i < 3) ? i : 2]; }
    float& operator[](size_t i) { return ptr()[ENGINE_ASSERT(i < 3) ? i : 2]; }
    float* ptr() { return &x; }
    const float* ptr() const { return &x; }

    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3& v) const { return !(*this == v); }

    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator*(const Vector3& v) const { return Vector3(x * v.x, y * v.y, z * v.z); }
    Vector3 operator/(const Vector3& v) const { return Vector3(x / v.x, y / v.y, z / v.z); }
    Vector3 operator*(float f) const { return Vector3(x * f, y * f, z * f); }
    // Division by zero is refused: the vector comes back unchanged.
    Vector3 operator/(float fScalar) const
    {
        if (!ENGINE_ASSERT(fScalar != 0.0))
            return *this;
        const float fInv = 1.0f / fScalar;
        return Vector3(x * fInv, y * fInv, z * fInv);
    }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    friend Vector3 operator*(float f, const Vector3& v) { return Vector3(f * v.x, f * v.y, f * v.z); }

    Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3& operator*=(const Vector3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    Vector3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    Vector3& operator/=(float fScalar) { return *this = *this / fScalar; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float squaredLength() const { return x * x + y * y + z * z; }
    float distance(const Vector3& v) const { return (*this - v).length(); }
    float squaredDistance(const Vector3& v) const { return (*this - v).squaredLength(); }
    float dotProduct(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    float absDotProduct(const Vector3& v) const
    {
        return std::fabs(x * v.x) + std::fabs(y * v.y) + std::fabs(z * v.z);
    }
    Vector3 crossProduct(const Vector3& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    // Scales to unit length and returns the previous length; a vector of length
    // at most 1e-8 is left unchanged.
    float normalise()
    {
        const float fLength = length();
        if (fLength > ZERO_LENGTH) {
            const float fInv = 1.0f / fLength;
            x *= fInv;
            y *= fInv;
            z *= fInv;
        }
        return fLength;
    }
    Vector3 normalisedCopy() const { Vector3 v(*this); v.normalise(); return v; }
    Vector3 midPoint(const Vector3& v) const
    {
        return Vector3((x + v.x) * 0.5f, (y + v.y) * 0.5f, (z + v.z) * 0.5f);
    }
    // Component-wise minimum / maximum with v.
    void makeFloor(const Vector3& v)
    {
        if (v.x < x) x = v.x;
        if (v.y < y) y = v.y;
        if (v.z < z) z = v.z;
    }
    void makeCeil(const Vector3& v)
    {
        if (v.x > x) x = v.x;
        if (v.y > y) y = v.y;
        if (v.z > z) z = v.z;
    }
    bool isZeroLength() const { return squaredLength() < ZERO_LENGTH * ZERO_LENGTH; }
    // Reflection of this direction about the plane with the given normal.
    Vector3 reflect(const Vector3& normal) const { return *this - 2.0f * dotProduct(normal) * normal; }
    // Some unit vector at right angles to this one.
    Vector3 perpendicular() const;

    // Shortest-arc rotation taking this direction onto dest. Opposite directions
    // turn half a turn about fallbackAxis when it is not zero, else about an axis
    // at right angles to this vector.
    Quaternion getRotationTo(const Vector3& dest, const Vector3& fallbackAxis = Vector3::ZERO) const;

    static const Vector3 ZERO;
    static const Vector3 UNIT_X;
    static const Vector3 UNIT_Y;
    static const Vector3 UNIT_Z;
    static const Vector3 NEGATIVE_UNIT_X;
    static const Vector3 NEGATIVE_UNIT_Y;
    static const Vector3 NEGATIVE_UNIT_Z;
    static const Vector3 UNIT_SCALE;
};

inline constexpr Vector3 Vector3::ZERO(0.0f, 0.0f, 0.0f);
inline constexpr Vector3 Vector3::UNIT_X(1.0f, 0.0f, 0.0f);
inline constexpr Vector3 Vector3::UNIT_Y(0.0f, 1.0f, 0.0f);
inline constexpr Vector3 Vector3::UNIT_Z(0.0f, 0.0f, 1.0f);
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_X(-1.0f, 0.0f, 0.0f);
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_Y(0.0f, -1.0f, 0.0f);
inline constexpr Vector3 Vector3::NEGATIVE_UNIT_Z(0.0f, 0.0f, -1.0f);
inline constexpr Vector3 Vector3::UNIT_SCALE(1.0f, 1.0f, 1.0f);

} // namespace Math
