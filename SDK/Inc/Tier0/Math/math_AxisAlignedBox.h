#pragma once
// Axis-aligned bounding box that can also be null (empty) or infinite.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Types.h"

namespace Math {

class Matrix4;

class AABB
{
public:
    enum Extent : u32 { EXTENT_NULL = 0, EXTENT_FINITE = 1, EXTENT_INFINITE = 2 };
    // A null box.
    constexpr AABB() : m_vMinimum(-0.5f, -0.5f, -0.5f), m_vMaximum(0.5f, 0.5f, 0.5f), m_nExtent(EXTENT_NULL) {}
    constexpr explicit AABB(Extent nExtent)
        : m_vMinimum(-0.5f, -0.5f, -0.5f), m_vMaximum(0.5f, 0.5f, 0.5f), m_nExtent(nExtent)
    {
    }
    AABB(const Vector3& min, const Vector3& max) : AABB() { setExtents(min, max); }
    AABB(float mx, float my, float mz, float Mx, float My, float Mz) : AABB() { setExtents(mx, my, mz, Mx, My, Mz); }
    AABB(const AABB& other) : AABB() { *this = other; }
    // Null stays null, infinite stays infinite, a finite box goes through setExtents.
    AABB& operator=(const AABB& other);

    const Vector3& getMinimum() const { return m_vMinimum; }
    const Vector3& getMaximum() const { return m_vMaximum; }
    // Make the box finite with the other corner kept.
    void setMinimum(const Vector3& v) { m_nExtent = EXTENT_FINITE; m_vMinimum = v; }
    void setMaximum(const Vector3& v) { m_nExtent = EXTENT_FINITE; m_vMaximum = v; }
    u32 getExtent() const { return m_nExtent; }

    // Stores both corners and makes the box finite. Corners out of order are
    // reported and stored sorted.
    void setExtents(const Vector3& min, const Vector3& max);
    void setExtents(float mx, float my, float mz, float Mx, float My, float Mz);

    void setNull() { m_nExtent = EXTENT_NULL; }
    bool isNull() const { return m_nExtent == EXTENT_NULL; }
    bool isFinite() const { return m_nExtent == EXTENT_FINITE; }
    void setInfinite() { m_nExtent = EXTENT_INFINITE; }
    bool isInfinite() const { return m_nExtent == EXTENT_INFINITE; }

    // Corner nIndex (0 to 7): bit 0 picks the maximum x, bit 1 the maximum y,
    // bit 2 the maximum z; corner 0 is the minimum, corner 7 the maximum.
    Vector3 getCorner(u32 nIndex) const;
    void getAllCorners(Vector3 aCorners[8]) const;

    // Grows the box to hold other: nothing for a null other or an infinite box;
    // an infinite other makes this box infinite.
    void merge(const AABB& other);
    // Grows the box to hold the point.
    void merge(const Vector3& point);
    // Bounds of the box after an affine transform; only finite boxes change.
    void transformAffine(const Matrix4& m);

    // Maximum - minimum; zero for a null box, infinity for an infinite one.
    Vector3 getSize() const;
    Vector3 getHalfSize() const;
    // Asserts the box is finite (the origin otherwise).
    Vector3 getCenter() const;
    float volume() const;

    bool intersects(const AABB& other) const;
    bool intersects(const Vector3& point) const;
    // The overlap of both boxes; null when they do not meet.
    AABB intersection(const AABB& other) const;
    bool contains(const Vector3& point) const { return intersects(point); }
    bool contains(const AABB& other) const;

    bool operator==(const AABB& other) const;
    bool operator!=(const AABB& other) const { return !(*this == other); }

    static const AABB BOX_NULL;
    static const AABB BOX_INFINITE;

private:
    Vector3 m_vMinimum;
    Vector3 m_vMaximum;
    u32 m_nExtent;
};

inline constexpr AABB AABB::BOX_NULL(AABB::EXTENT_NULL);
inline constexpr AABB AABB::BOX_INFINITE(AABB::EXTENT_INFINITE);

} // namespace Math
