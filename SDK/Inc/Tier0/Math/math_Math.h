#pragma once
// Scalar helpers shared by the math records. Angles are radians everywhere.
#include <cmath>

namespace Math {

class Vector2;

constexpr float PI = 3.14159265358979323846f;
constexpr float TWO_PI = 2.0f * PI;
constexpr float HALF_PI = 0.5f * PI;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;
// Lengths at or below this are treated as zero when normalising.
constexpr float ZERO_LENGTH = 1e-8f;

inline float degreesToRadians(float fDegrees) { return fDegrees * DEG_TO_RAD; }
inline float radiansToDegrees(float fRadians) { return fRadians * RAD_TO_DEG; }

template <class T> inline T clamp(T value, T low, T high)
{
    return value < low ? low : (high < value ? high : value);
}

// acos that accepts values pushed slightly outside [-1, 1] by rounding.
inline float safeAcos(float x)
{
    if (x <= -1.0f)
        return PI;
    if (x >= 1.0f)
        return 0.0f;
    return std::acos(x);
}

// 1 / sqrt(x), computed in double precision.
inline float invSqrt(float x) { return float(1.0 / std::sqrt(double(x))); }

// Intersection of the line through a, b with the line through c, d. False when
// either pair is one point or the lines are parallel. Otherwise s is the
// parameter along a->b and t the one along c->d (each written when not null).
bool lineIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d,
                   float* s, float* t);

} // namespace Math
