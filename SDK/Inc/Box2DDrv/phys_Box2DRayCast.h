#pragma once
// The driver's one ray-cast result, reused from cast to cast.
#include "Engine/Physics/phys_RayCast.h"

namespace Box2d {

class Box2DRayCast : public Phys::RayCast
{
public:
    const Math::Vector3& GetFrom() const override { return m_From; }
    const Math::Vector3& GetTo() const override { return m_To; }
    u32 GetHitCount() const override { return u32(m_Hits.size()); }
    const HitPoint& GetHit(u32 nIndex) const override { return nIndex < m_Hits.size() ? m_Hits[nIndex] : m_NoHit; }
    const HitList& GetHits() const override { return m_Hits; }

    // Starts a new cast: stores the segment and forgets the previous hits.
    void Begin(const Math::Vector3& from, const Math::Vector3& to)
    {
        m_From = from;
        m_To = to;
        m_Hits.clear();
    }
    void AddHit(const HitPoint& hit) { m_Hits.push_back(hit); }
    // Bodies were deleted: hits must not point at them any more.
    void ClearHits() { m_Hits.clear(); }

private:
    Math::Vector3 m_From;
    Math::Vector3 m_To;
    HitList m_Hits;
    const HitPoint m_NoHit;
};

} // namespace Box2d
