#include <cmath>
#include <limits>

#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Matrix4.h"

namespace Math {

namespace {

const float INFINITE_LENGTH = std::numeric_limits<float>::infinity();

Vector3 minOf(const Vector3& a, const Vector3& b)
{
    Vector3 r(a);
    r.makeFloor(b);
    return r;
}

Vector3 maxOf(const Vector3& a, const Vector3& b)
{
    Vector3 r(a);
    r.makeCeil(b);
    return r;
}

void reportUnknownExtent() { ENGINE_ASSERT_TEXT(false, "false && \"Never reached\""); }

} // namespace

AABB& AABB::operator=(const AABB& other)
{
    if (other.isNull())
        setNull();
    else if (other.isInfinite())
        setInfinite();
    else
        setExtents(other.m_vMinimum, other.m_vMaximum);
    return *this;
}

void AABB::setExtents(const Vector3& min, const Vector3& max)
{
    if (ENGINE_ASSERT_TEXT(min.x <= max.x && min.y <= max.y && min.z <= max.z,
                           "(min.x <= max.x && min.y <= max.y && min.z <= max.z)")) {
        m_vMinimum = min;
        m_vMaximum = max;
    } else {
        m_vMinimum = minOf(min, max);
        m_vMaximum = maxOf(min, max);
    }
    m_nExtent = EXTENT_FINITE;
}

void AABB::setExtents(float mx, float my, float mz, float Mx, float My, float Mz)
{
    const Vector3 min(mx, my, mz);
    const Vector3 max(Mx, My, Mz);
    if (ENGINE_ASSERT_TEXT(mx <= Mx && my <= My && mz <= Mz, "(mx <= Mx && my <= My && mz <= Mz)")) {
        m_vMinimum = min;
        m_vMaximum = max;
    } else {
        m_vMinimum = minOf(min, max);
        m_vMaximum = maxOf(min, max);
    }
    m_nExtent = EXTENT_FINITE;
}

Vector3 AABB::getCorner(u32 nIndex) const
{
    return Vector3((nIndex & 1) ? m_vMaximum.x : m_vMinimum.x, (nIndex & 2) ? m_vMaximum.y : m_vMinimum.y,
                   (nIndex & 4) ? m_vMaximum.z : m_vMinimum.z);
}

void AABB::getAllCorners(Vector3 aCorners[8]) const
{
    for (u32 i = 0; i < 8; ++i)
        aCorners[i] = getCorner(i);
}

void AABB::merge(const AABB& other)
{
    if (other.m_nExtent == EXTENT_NULL || m_nExtent == EXTENT_INFINITE)
        return;
    if (other.m_nExtent == EXTENT_INFINITE) {
        m_nExtent = EXTENT_INFINITE;
        return;
    }
    switch (m_nExtent) {
    case EXTENT_NULL:
        setExtents(other.m_vMinimum, other.m_vMaximum);
        return;
    case EXTENT_FINITE:
        setExtents(minOf(m_vMinimum, other.m_vMinimum), maxOf(m_vMaximum, other.m_vMaximum));
        return;
    default:
        reportUnknownExtent();
        return;
    }
}

void AABB::merge(const Vector3& point)
{
    switch (m_nExtent) {
    case EXTENT_NULL:
        setExtents(point, point);
        return;
    case EXTENT_FINITE:
        m_vMinimum.makeFloor(point);
        m_vMaximum.makeCeil(point);
        return;
    case EXTENT_INFINITE:
        return;
    default:
        reportUnknownExtent();
        return;
    }
}

void AABB::transformAffine(const Matrix4& m)
{
    // Not affine: the upper 3x4 part is used all the same.
    ENGINE_ASSERT(m.isAffine());
    if (m_nExtent != EXTENT_FINITE)
        return;

    const Vector3 c = getCenter();
    const Vector3 h = getHalfSize();
    Vector3 newCentre;
    Vector3 newHalfSize;
    for (int r = 0; r < 3; ++r) {
        newCentre[r] = m.m[r][0] * c.x + m.m[r][1] * c.y + m.m[r][2] * c.z + m.m[r][3];
        newHalfSize[r] = std::fabs(m.m[r][0]) * h.x + std::fabs(m.m[r][1]) * h.y + std::fabs(m.m[r][2]) * h.z;
    }
    // A box too large for floats (an infinite half size met by a zero
    // coefficient, or opposite infinities) has no defined image: it becomes
    // infinite, so it is never culled, rather than a box of NaNs.
    for (int r = 0; r < 3; ++r) {
        if (std::isnan(newCentre[r] - newHalfSize[r]) || std::isnan(newCentre[r] + newHalfSize[r])) {
            setInfinite();
            return;
        }
    }
    setExtents(newCentre - newHalfSize, newCentre + newHalfSize);
}

Vector3 AABB::getSize() const
{
    switch (m_nExtent) {
    case EXTENT_NULL:
        return Vector3::ZERO;
    case EXTENT_FINITE:
        return m_vMaximum - m_vMinimum;
    case EXTENT_INFINITE:
        return Vector3(INFINITE_LENGTH);
    default:
        reportUnknownExtent();
        return Vector3::ZERO;
    }
}

Vector3 AABB::getHalfSize() const
{
    // Half of zero and half of infinity are what a null and an infinite box need.
    return getSize() * 0.5f;
}

Vector3 AABB::getCenter() const
{
    if (!ENGINE_ASSERT_TEXT(m_nExtent == EXTENT_FINITE,
                            "(mExtent == EXTENT_FINITE) && \"Can't get center of a null or infinite AAB\""))
        return Vector3::ZERO;
    return (m_vMaximum + m_vMinimum) * 0.5f;
}

float AABB::volume() const
{
    switch (m_nExtent) {
    case EXTENT_FINITE: {
        const Vector3 size = m_vMaximum - m_vMinimum;
        return size.x * size.y * size.z;
    }
    case EXTENT_INFINITE:
        return INFINITE_LENGTH;
    default:
        return 0.0f;
    }
}

bool AABB::intersects(const AABB& other) const
{
    if (isNull() || other.isNull())
        return false;
    if (isInfinite() || other.isInfinite())
        return true;
    return m_vMaximum.x >= other.m_vMinimum.x && m_vMinimum.x <= other.m_vMaximum.x &&
           m_vMaximum.y >= other.m_vMinimum.y && m_vMinimum.y <= other.m_vMaximum.y &&
           m_vMaximum.z >= other.m_vMinimum.z && m_vMinimum.z <= other.m_vMaximum.z;
}

bool AABB::intersects(const Vector3& point) const
{
    if (isNull())
        return false;
    if (isInfinite())
        return true;
    return point.x >= m_vMinimum.x && point.x <= m_vMaximum.x && point.y >= m_vMinimum.y &&
           point.y <= m_vMaximum.y && point.z >= m_vMinimum.z && point.z <= m_vMaximum.z;
}

AABB AABB::intersection(const AABB& other) const
{
    if (isNull() || other.isNull())
        return BOX_NULL;
    if (isInfinite())
        return other;
    if (other.isInfinite())
        return *this;
    const Vector3 min = maxOf(m_vMinimum, other.m_vMinimum);
    const Vector3 max = minOf(m_vMaximum, other.m_vMaximum);
    if (min.x <= max.x && min.y <= max.y && min.z <= max.z)
        return AABB(min, max);
    return BOX_NULL;
}

bool AABB::contains(const AABB& other) const
{
    if (other.isNull() || isInfinite())
        return true;
    if (isNull() || other.isInfinite())
        return false;
    return m_vMinimum.x <= other.m_vMinimum.x && m_vMinimum.y <= other.m_vMinimum.y &&
           m_vMinimum.z <= other.m_vMinimum.z && other.m_vMaximum.x <= m_vMaximum.x &&
           other.m_vMaximum.y <= m_vMaximum.y && other.m_vMaximum.z <= m_vMaximum.z;
}

bool AABB::operator==(const AABB& other) const
{
    if (m_nExtent != other.m_nExtent)
        return false;
    if (m_nExtent != EXTENT_FINITE)
        return true;
    return m_vMinimum == other.m_vMinimum && m_vMaximum == other.m_vMaximum;
}

} // namespace Math
