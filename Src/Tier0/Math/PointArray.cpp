#include "Tier0/Math/math_PointArray.h"

namespace Math {

const Vector3& PointArray::getPoint(size_t nIndex) const
{
    const size_t nLast = m_Points.empty() ? 0 : m_Points.size() - 1;
    return m_Points.at(nIndex < nLast ? nIndex : nLast);
}

void PointArray::setPoint(const Vector3& point, size_t nIndex)
{
    if (!ENGINE_ASSERT(nIndex < m_Points.size()))
        return;
    m_Points[nIndex] = point;
}

} // namespace Math
