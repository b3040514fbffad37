#pragma once
// Four-component float vector: homogeneous points and shader parameters.
#include <cmath>
#include <cstddef>

#include "Tier0/Math/math_Vector3.h"

namespace Math {

class Vector4
{
public:
    float x, y, z, w;

    constexpr Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}
    constexpr explicit Vector4(float fScalar) : x(fScalar), y(fScalar), z(fScalar), w(fScalar) {}
    // A point (w = 1) or a direction (w = 0) from a 3D vector.
    constexpr Vector4(const Vector3& v, float fW) : x(v.x), y(v.y), z(v.z), w(fW) {}

    float operator[](size_t i) const { return ptr()[ENGINE_ASSERT(i < 4) ? i : 3]; }
    float& operator[](size_t i) { return ptr()[ENGINE_ASSERT(i < 4) ? i : 3]; }
    float* ptr() { return &x; }
    const float* ptr() const { return &x; }
    Vector3 xyz() const { return Vector3(x, y, z); }

    bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4& v) const { return !(*this == v); }

    Vector4 operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4 operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4 operator*(const Vector4& v) const { return Vector4(x * v.x, y * v.y, z * v.z, w * v.w); }
    Vector4 operator*(float f) const { return Vector4(x * f, y * f, z * f, w * f); }
    // Division by zero is refused: the vector comes back unchanged.
    Vector4 operator/(float fScalar) const
    {
        if (!ENGINE_ASSERT(fScalar != 0.0))
            return *this;
        const float fInv = 1.0f / fScalar;
        return Vector4(x * fInv, y * fInv, z * fInv, w * fInv);
    }
    Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    friend Vector4 operator*(float f, const Vector4& v) { return v * f; }

    Vector4& operator+=(const Vector4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    Vector4& operator-=(const Vector4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    Vector4& operator*=(float f) { x *= f; y *= f; z *= f; w *= f; return *this; }
    Vector4& operator/=(float fScalar) { return *this = *this / fScalar; }

    float dotProduct(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    float length() const { return std::sqrt(dotProduct(*this)); }
    float squaredLength() const { return dotProduct(*this); }
    // Scales to unit length and returns the previous length; a vector of length
    // at most 1e-8 is left unchanged.
    float normalise()
    {
        const float fLength = length();
        if (fLength > ZERO_LENGTH)
            *this *= 1.0f / fLength;
        return fLength;
    }

    static const Vector4 ZERO;
};

inline constexpr Vector4 Vector4::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace Math
