#pragma once
// Plane as a normal and a distance: the signed distance of p is normal . p + d.
#include "Tier0/Math/math_Vector3.h"

namespace Math {

class AABB;

class Plane
{
public:
    // Where a point or a box lies relative to the plane.
    enum Side { NO_SIDE = 0, POSITIVE_SIDE = 1, NEGATIVE_SIDE = 2, BOTH_SIDE = 3 };

    Vector3 normal;
    float d;

    // All zero.
    constexpr Plane() : normal(0.0f, 0.0f, 0.0f), d(0.0f) {}
    constexpr Plane(const Vector3& vNormal, float fDistance) : normal(vNormal), d(fDistance) {}
    constexpr Plane(float a, float b, float c, float fDistance) : normal(a, b, c), d(fDistance) {}
    // The plane with this normal through the point.
    Plane(const Vector3& vNormal, const Vector3& point) { redefine(vNormal, point); }
    // The plane through three points, facing where they run counter-clockwise.
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2) { redefine(p0, p1, p2); }

    void redefine(const Vector3& vNormal, const Vector3& point)
    {
        normal = vNormal;
        d = -vNormal.dotProduct(point);
    }
    void redefine(const Vector3& p0, const Vector3& p1, const Vector3& p2);

    float getDistance(const Vector3& point) const { return normal.dotProduct(point) + d; }
    // Positive, negative or (exactly on it) no side.
    Side getSide(const Vector3& point) const;
    // Side of the box with this centre and half size: both sides when it straddles.
    Side getSide(const Vector3& centre, const Vector3& halfSize) const;
    // A null box is on no side, an infinite one on both.
    Side getSide(const AABB& box) const;

    // The part of v lying in the plane (the normal must be unit length).
    Vector3 projectVector(const Vector3& v) const { return v - normal.dotProduct(v) * normal; }
    // Scales normal and d so the normal has unit length; returns the old length.
    float normalise();

    bool operator==(const Plane& p) const { return normal == p.normal && d == p.d; }
    bool operator!=(const Plane& p) const { return !(*this == p); }
};

} // namespace Math
