#pragma once
// RGBA colour of four floats, 0 to 1 by convention, and its packed 32-bit form:
// r in bits 0-7, g in 8-15, b in 16-23, a in 24-31 (the vertex and clear colour
// handed to the render device).
#include "Tier0/Math/math_Math.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Types.h"

namespace Math {

class ColourValue
{
public:
    float r, g, b, a;

    // Opaque white unless told otherwise.
    constexpr explicit ColourValue(float fRed = 1.0f, float fGreen = 1.0f, float fBlue = 1.0f, float fAlpha = 1.0f)
        : r(fRed), g(fGreen), b(fBlue), a(fAlpha)
    {
    }

    float* ptr() { return &r; }
    const float* ptr() const { return &r; }

    // All four channels exactly equal.
    bool operator==(const ColourValue& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColourValue& c) const { return !(*this == c); }

    // Each channel is clamped to [0, 1] (NaN counts as 0), times 255 and
    // truncated, so 1.01 stays white instead of wrapping to black.
    u32 toPacked() const
    {
        return u32(packChannel(r)) | (u32(packChannel(g)) << 8) | (u32(packChannel(b)) << 16) |
               (u32(packChannel(a)) << 24);
    }
    // Each byte divided by 255.
    void fromPacked(u32 nPacked)
    {
        r = float(nPacked & 0xFF) / 255.0f;
        g = float((nPacked >> 8) & 0xFF) / 255.0f;
        b = float((nPacked >> 16) & 0xFF) / 255.0f;
        a = float((nPacked >> 24) & 0xFF) / 255.0f;
    }
    static ColourValue FromPacked(u32 nPacked) { ColourValue c; c.fromPacked(nPacked); return c; }

    // Clamps each channel to [0, 1].
    void saturate()
    {
        r = clamp(r, 0.0f, 1.0f);
        g = clamp(g, 0.0f, 1.0f);
        b = clamp(b, 0.0f, 1.0f);
        a = clamp(a, 0.0f, 1.0f);
    }
    ColourValue saturateCopy() const { ColourValue c(*this); c.saturate(); return c; }

    ColourValue operator+(const ColourValue& c) const { return ColourValue(r + c.r, g + c.g, b + c.b, a + c.a); }
    ColourValue operator-(const ColourValue& c) const { return ColourValue(r - c.r, g - c.g, b - c.b, a - c.a); }
    ColourValue operator*(const ColourValue& c) const { return ColourValue(r * c.r, g * c.g, b * c.b, a * c.a); }
    ColourValue operator*(float f) const { return ColourValue(r * f, g * f, b * f, a * f); }
    // Division by zero is refused: the colour comes back unchanged.
    ColourValue operator/(float fScalar) const
    {
        if (!ENGINE_ASSERT(fScalar != 0.0))
            return *this;
        const float fInv = 1.0f / fScalar;
        return ColourValue(r * fInv, g * fInv, b * fInv, a * fInv);
    }
    friend ColourValue operator*(float f, const ColourValue& c) { return c * f; }
    ColourValue& operator+=(const ColourValue& c) { return *this = *this + c; }
    ColourValue& operator-=(const ColourValue& c) { return *this = *this - c; }
    ColourValue& operator*=(float f) { return *this = *this * f; }
    ColourValue& operator/=(float fScalar) { return *this = *this / fScalar; }

    static const ColourValue ZERO;
    static const ColourValue Black;
    static const ColourValue White;
    static const ColourValue Red;
    static const ColourValue Green;
    static const ColourValue Blue;

private:
    static u8 packChannel(float f)
    {
        // The negated test also sends NaN to 0.
        if (!(f > 0.0f))
            return 0;
        if (f >= 1.0f)
            return 255;
        return u8(f * 255.0f);
    }
};

inline constexpr ColourValue ColourValue::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
inline constexpr ColourValue ColourValue::Black(0.0f, 0.0f, 0.0f, 1.0f);
inline constexpr ColourValue ColourValue::White(1.0f, 1.0f, 1.0f, 1.0f);
inline constexpr ColourValue ColourValue::Red(1.0f, 0.0f, 0.0f, 1.0f);
inline constexpr ColourValue ColourValue::Green(0.0f, 1.0f, 0.0f, 1.0f);
inline constexpr ColourValue ColourValue::Blue(0.0f, 0.0f, 1.0f, 1.0f);

} // namespace Math
