#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/math_Vector2.h"

namespace Math {

bool lineIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d,
                   float* s, float* t)
{
    if (a == b || c == d)
        return false;
    const Vector2 ab = b - a;
    const Vector2 cd = d - c;
    const Vector2 ca = a - c;
    const float fDenominator = cd.y * ab.x - cd.x * ab.y;
    if (fDenominator == 0.0f)
        return false;
    if (s)
        *s = (cd.x * ca.y - cd.y * ca.x) / fDenominator;
    if (t)
        *t = (ca.y * ab.x - ca.x * ab.y) / fDenominator;
    return true;
}

} // namespace Math
