#pragma once
// Growable list of 3D points (outlines of physics edge and polygon shapes).
#include <vector>

#include "Tier0/Math/math_Vector3.h"

namespace Math {

class PointArray
{
public:
    void addPoint(const Vector3& point) { m_Points.push_back(point); }
    // The point at index, or the last one for an index past the end. An empty
    // list throws std::out_of_range.
    const Vector3& getPoint(size_t nIndex) const;
    // Overwrites the point at index; an index past the end is reported and ignored.
    void setPoint(const Vector3& point, size_t nIndex);

    size_t getCount() const { return m_Points.size(); }
    bool empty() const { return m_Points.empty(); }
    void clear() { m_Points.clear(); }
    void reserve(size_t nCount) { m_Points.reserve(nCount); }
    const Vector3* data() const { return m_Points.data(); }

private:
    std::vector<Vector3> m_Points;
};

} // namespace Math
